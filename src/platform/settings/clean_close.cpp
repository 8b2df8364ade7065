/*
 * Stores one small text file per document and hands back the file state recorded in it. The
 * document's resolved path is both hashed into the entry's name and stored inside it, so a lookup
 * opens a single file and then compares the stored path. Remembering a close reads the whole
 * folder first, because the new order number and the choice of entries to drop both come from what
 * is already there. An entry that cannot be parsed counts as absent.
 */
#include "platform/settings/clean_close.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/files/whole_file.h"
#include "platform/settings/registry.h"

namespace kesta::settings {

namespace {

// An entry file: the lines "kesta-clean-close 1", the order number of the close, the size, the
// modification time in nanoseconds and the change counter, then the document's path as the rest
// of the file (a path may hold line breaks).
const QByteArray kHeading = QByteArrayLiteral("kesta-clean-close 1");
const QString kSuffix = QStringLiteral(".state");
constexpr qint64 kLargestEntry = 64 * 1024;

struct Entry {
    QString file;  // the entry's own file
    QString path;
    qint64 order = 0;
    db::FileState state;
};

// canonicalFilePath is empty for a file that does not exist; the absolute path then stands in, so
// a missing document still has a key.
QString documentKey(const QString& path) {
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? info.absoluteFilePath() : real;
}

// The hash gives a name of fixed length, 64 hex digits, without separators, whatever the path
// holds.
QString entryFile(const QString& folder, const QString& key) {
    return folder + QLatin1Char('/') +
           QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex()) + kSuffix;
}

std::optional<Entry> readEntry(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kLargestEntry) return std::nullopt;
    const QByteArray bytes = f.readAll();
    QList<QByteArray> parts;
    qsizetype from = 0;
    // Only the first five line breaks separate fields; a break inside the path lies beyond them
    // and stays part of it.
    for (int i = 0; i < 5; ++i) {
        const qsizetype end = bytes.indexOf('\n', from);
        if (end < 0) return std::nullopt;
        parts << bytes.mid(from, end - from);
        from = end + 1;
    }
    if (parts[0] != kHeading) return std::nullopt;
    Entry e;
    e.file = file;
    e.path = QString::fromUtf8(bytes.mid(from));
    bool ok[4] = {false, false, false, false};
    e.order = parts[1].toLongLong(&ok[0]);
    e.state.size = parts[2].toLongLong(&ok[1]);
    e.state.modifiedNs = parts[3].toLongLong(&ok[2]);
    e.state.changeCounter = parts[4].toUInt(&ok[3]);
    if (e.path.isEmpty() || !ok[0] || !ok[1] || !ok[2] || !ok[3]) return std::nullopt;
    return e;
}

std::vector<Entry> readEntries(const QString& folder) {
    std::vector<Entry> entries;
    const QStringList names = QDir(folder).entryList({QLatin1Char('*') + kSuffix}, QDir::Files);
    for (const QString& name : names)
        if (auto e = readEntry(folder + QLatin1Char('/') + name)) entries.push_back(std::move(*e));
    return entries;
}

}  // namespace

QString CleanCloseFolder() {
    const QString file = SettingsFilePath();
    if (file.isEmpty()) return QString();
    return QFileInfo(file).absolutePath() + QStringLiteral("/CleanClose");
}

std::optional<db::FileState> CleanCloseState(const QString& path) {
    const QString folder = CleanCloseFolder();
    if (folder.isEmpty()) return std::nullopt;
    const QString key = documentKey(path);
    const auto e = readEntry(entryFile(folder, key));
    // The stored path, not the file name, decides whether the entry belongs to this document.
    if (!e || e->path != key) return std::nullopt;
    return e->state;
}

void RememberCleanClose(const QString& path, const db::FileState& state) {
    const QString folder = CleanCloseFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) return;
    std::vector<Entry> entries = readEntries(folder);
    qint64 order = 0;
    // With orders 3 and 7 in the folder the new entry gets 8; an empty folder starts at 1.
    for (const Entry& e : entries) order = std::max(order, e.order);
    const QString key = documentKey(path);
    const QString own = entryFile(folder, key);

    QByteArray bytes = kHeading + '\n';
    bytes += QByteArray::number(order + 1) + '\n';
    bytes += QByteArray::number(state.size) + '\n';
    bytes += QByteArray::number(state.modifiedNs) + '\n';
    bytes += QByteArray::number(state.changeCounter) + '\n';
    bytes += key.toUtf8();
    // A failed write returns before the pruning, so no older entry is dropped for one that was not
    // stored.
    if (!files::writeWholeFile(QFile::encodeName(own).toStdString(),
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return;

    // The oldest beyond the limit go.
    std::erase_if(entries, [&](const Entry& e) { return e.file == own; });
    // The entry just written takes one place, so a limit of 50 leaves 49 for the others. With 50
    // others, the descending sort puts the lowest order at index 49, and only that one is removed.
    const std::size_t keep = static_cast<std::size_t>(CleanCloseLimit - 1);
    if (entries.size() <= keep) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order > b.order; });
    for (std::size_t i = keep; i < entries.size(); ++i) QFile::remove(entries[i].file);
}

void ForgetCleanClose(const QString& path) {
    const QString folder = CleanCloseFolder();
    if (folder.isEmpty()) return;
    QFile::remove(entryFile(folder, documentKey(path)));
}

}  // namespace kesta::settings
