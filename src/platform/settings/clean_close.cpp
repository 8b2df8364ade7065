#include "platform/settings/clean_close.h"

#include <QFileInfo>
#include <QSettings>
#include <memory>
#include <vector>

#include "platform/settings/registry.h"

namespace kesta::settings {

namespace {

const QString kGroup = QStringLiteral("CleanClose");
const QString kArray = QStringLiteral("Documents");

struct Entry {
    QString path;
    db::FileState state;
};

std::unique_ptr<QSettings> openSettings() {
    const QString file = SettingsFilePath();
    if (file.isEmpty()) return nullptr;
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

QString documentKey(const QString& path) {
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? info.absoluteFilePath() : real;
}

std::vector<Entry> readEntries(QSettings& settings) {
    std::vector<Entry> entries;
    settings.beginGroup(kGroup);
    const int n = settings.beginReadArray(kArray);
    for (int i = 0; i < n && static_cast<int>(entries.size()) < CleanCloseLimit; ++i) {
        settings.setArrayIndex(i);
        Entry e;
        e.path = settings.value(QStringLiteral("Path")).toString();
        bool ok[3] = {false, false, false};
        e.state.size = settings.value(QStringLiteral("Size")).toString().toLongLong(&ok[0]);
        e.state.modifiedNs = settings.value(QStringLiteral("Modified")).toString().toLongLong(&ok[1]);
        e.state.changeCounter = settings.value(QStringLiteral("Counter")).toString().toUInt(&ok[2]);
        if (!e.path.isEmpty() && ok[0] && ok[1] && ok[2]) entries.push_back(std::move(e));
    }
    settings.endArray();
    settings.endGroup();
    return entries;
}

void writeEntries(QSettings& settings, const std::vector<Entry>& entries) {
    settings.remove(kGroup);
    settings.beginGroup(kGroup);
    settings.beginWriteArray(kArray, static_cast<int>(entries.size()));
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        settings.setArrayIndex(i);
        const Entry& e = entries[static_cast<std::size_t>(i)];
        settings.setValue(QStringLiteral("Path"), e.path);
        settings.setValue(QStringLiteral("Size"), QString::number(e.state.size));
        settings.setValue(QStringLiteral("Modified"), QString::number(e.state.modifiedNs));
        settings.setValue(QStringLiteral("Counter"), QString::number(e.state.changeCounter));
    }
    settings.endArray();
    settings.endGroup();
    settings.sync();
}

// Drops the entry of key; whether there was one.
bool dropEntry(std::vector<Entry>& entries, const QString& key) {
    return std::erase_if(entries, [&](const Entry& e) { return e.path == key; }) > 0;
}

}  // namespace

std::optional<db::FileState> CleanCloseState(const QString& path) {
    const auto settings = openSettings();
    if (!settings) return std::nullopt;
    const QString key = documentKey(path);
    for (const Entry& e : readEntries(*settings))
        if (e.path == key) return e.state;
    return std::nullopt;
}

void RememberCleanClose(const QString& path, const db::FileState& state) {
    const auto settings = openSettings();
    if (!settings || !settings->isWritable()) return;
    std::vector<Entry> entries = readEntries(*settings);
    const QString key = documentKey(path);
    dropEntry(entries, key);
    entries.insert(entries.begin(), Entry{key, state});
    if (static_cast<int>(entries.size()) > CleanCloseLimit) entries.resize(CleanCloseLimit);
    writeEntries(*settings, entries);
}

void ForgetCleanClose(const QString& path) {
    const auto settings = openSettings();
    if (!settings || !settings->isWritable()) return;
    std::vector<Entry> entries = readEntries(*settings);
    if (dropEntry(entries, documentKey(path))) writeEntries(*settings, entries);
}

}  // namespace kesta::settings
