#include "platform/settings/registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <charconv>
#include <memory>
#include <string>

#include "platform/files/whole_file.h"
#include "platform/settings/private_folders.h"
#include "platform/settings/settings_file.h"

namespace kesta::settings {

const QString StartupKey = QStringLiteral("Software\\Selwick\\kesta\\Startup");

namespace {

constexpr int kErrorAccessDenied = 5;
constexpr int kErrorWriteFault = 29;
constexpr int kErrorInvalidParameter = 87;

// Where the key's default (unnamed) value is kept inside its group.
const QString kDefaultValueName = QStringLiteral("Default");

// The program's own key; key paths below it become groups of the settings file.
const QString kProgramKey = QStringLiteral("Software\\Selwick\\kesta");

// The user's settings file (UTF-8 INI text, written whole or not at all), or nothing without a
// config home.
std::unique_ptr<QSettings> userSettings() {
    const QString file = SettingsFilePath();
    if (file.isEmpty()) return nullptr;
    return std::make_unique<QSettings>(file, SettingsFileFormat());
}

// HOME when it names an existing folder by an absolute path; else empty.
QString usableHome() {
    const QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home) || !QFileInfo(home).isDir()) return QString();
    return QDir::cleanPath(home);
}

// $xdgVariable, else $HOME/homeRelative, else empty. A relative value of the variable is
// ignored. A folder it names by an absolute path is the place, made when first written, where
// the user has a home; without one, only a folder that exists is.
QString userFolder(const char* xdgVariable, const QString& homeRelative) {
    const QString home = usableHome();
    const QString xdg = qEnvironmentVariable(xdgVariable);
    if (QDir::isAbsolutePath(xdg)) {
        if (!home.isEmpty() || QFileInfo(xdg).isDir()) return QDir::cleanPath(xdg);
        return QString();
    }
    if (home.isEmpty()) return QString();
    return home == QLatin1String("/") ? QLatin1Char('/') + homeRelative : home + QLatin1Char('/') + homeRelative;
}

QString groupOf(const QString& subKey) {
    QString path = subKey;
    while (path.startsWith(QLatin1Char('\\'))) path.remove(0, 1);
    if (path.compare(kProgramKey, Qt::CaseInsensitive) == 0)
        path.clear();
    else if (path.startsWith(kProgramKey + QLatin1Char('\\'), Qt::CaseInsensitive))
        path.remove(0, kProgramKey.size() + 1);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

QString settingsKey(const QString& subKey, const QString& valueName) {
    const QString group = groupOf(subKey);
    const QString name = valueName.isEmpty() ? kDefaultValueName : valueName;
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

int statusOf(const QSettings& settings) {
    switch (settings.status()) {
    case QSettings::NoError: return 0;
    case QSettings::AccessError: return kErrorAccessDenied;
    case QSettings::FormatError: return kErrorWriteFault;
    }
    return kErrorWriteFault;
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Quotes one argument of a desktop entry's Exec line and applies the escapes of a string value.
QString desktopExecArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    QString value;
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\')) value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n')) value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t')) value += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r')) value += QStringLiteral("\\r");
        else if (c == QLatin1Char('%')) value += QStringLiteral("%%");
        else value += c;
    }
    return value;
}

bool writeFileAtomically(const QString& path, const QByteArray& content) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    return files::writeWholeFile(QFile::encodeName(path).toStdString(), std::string_view(content.constData(), content.size()));
}

// Starts a desktop database tool when it is installed; its outcome does not matter. A headless
// run in private folders has no desktop to tell.
void runToolDetached(const QString& tool, const QString& folder) {
    if (privateFoldersInUse()) return;
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return;
    QProcess process;
    process.setProgram(program);
    process.setArguments({folder});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

}  // namespace

QString ConfigHome() { return userFolder("XDG_CONFIG_HOME", QStringLiteral(".config")); }

QString DataHome() { return userFolder("XDG_DATA_HOME", QStringLiteral(".local/share")); }

QString SettingsFilePath() {
    const QString home = ConfigHome();
    if (home.isEmpty()) return QString();
    return home + QStringLiteral("/Selwick/kesta.conf");
}

int RegCreateKeyPath(const QString& subKey, Root root) {
    Q_UNUSED(subKey);
    if (root == Root::ClassesRoot) return 0;  // the file association is WriteFileAssociation's
    // Groups exist as soon as they hold a value; creating one only needs a writable file.
    const auto settings = userSettings();
    return settings && settings->isWritable() ? 0 : kErrorAccessDenied;
}

int RegSetValueText(const QString& subKey, const QString& valueName, const QString& value, int type,
                    Root root) {
    if (type != REG_SZ) return kErrorInvalidParameter;
    if (root == Root::ClassesRoot) return 0;
    const auto settings = userSettings();
    if (!settings || !settings->isWritable()) return kErrorAccessDenied;
    settings->setValue(settingsKey(subKey, valueName), value);
    settings->sync();  // on disk at once, so that a crash later keeps it
    return statusOf(*settings);
}

QString RegGetStartupString(const QString& subKey, const QString& valueName) {
    const auto settings = userSettings();
    if (!settings) return QString();
    const QVariant stored = settings->value(settingsKey(subKey, valueName));
    if (!stored.isValid()) return QString();
    if (stored.canConvert<QString>()) return stored.toString();
    return QString();
}

double LeadingDecimal(const QString& text) {
    std::string number;  // sign, digits and point, without the blanks
    bool started = false, pointSeen = false, digitSeen = false;
    for (const QChar c : text) {
        if (isBlank(c)) continue;
        if (!started && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            if (c == QLatin1Char('-')) number += '-';
        } else if (isDigit(c)) {
            number += static_cast<char>(c.unicode());
            digitSeen = true;
        } else if (c == QLatin1Char('.') && !pointSeen) {
            number += '.';
            pointSeen = true;
        } else {
            break;
        }
        started = true;
    }
    if (!digitSeen) return 0.0;
    double value = 0.0;
    const char* first = number.data();
    const char* last = first + number.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Beyond the range of a double: no usable number.
    if (error != std::errc() || end != last) return 0.0;
    return value + 0.0;  // no negative zero
}

std::optional<bool> ReadBoolean(const QString& text) {
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    // A whole decimal number: sign, digits with one point, an exponent.
    qsizetype i = 0;
    const qsizetype n = word.size();
    if (i < n && (word[i] == QLatin1Char('+') || word[i] == QLatin1Char('-'))) ++i;
    bool digits = false, nonZero = false;
    for (; i < n && isDigit(word[i]); ++i) {
        digits = true;
        nonZero = nonZero || word[i] != QLatin1Char('0');
    }
    if (i < n && word[i] == QLatin1Char('.')) {
        ++i;
        for (; i < n && isDigit(word[i]); ++i) {
            digits = true;
            nonZero = nonZero || word[i] != QLatin1Char('0');
        }
    }
    if (!digits) return std::nullopt;
    if (i < n && QStringLiteral("eEdD").contains(word[i])) {
        ++i;
        if (i < n && (word[i] == QLatin1Char('+') || word[i] == QLatin1Char('-'))) ++i;
        bool exponentDigits = false;
        for (; i < n && isDigit(word[i]); ++i) exponentDigits = true;
        if (!exponentDigits) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    return nonZero;
}

int WriteFileAssociation(const QString& programPath) {
    if (programPath.isEmpty()) return kErrorInvalidParameter;
    const QString dataHome = DataHome();
    if (dataHome.isEmpty()) return kErrorAccessDenied;

    const QByteArray mimeType =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-kesta-document\">\n"
        "    <comment>计算数据文件</comment>\n"
        "    <glob pattern=\"*.qzd\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    const QString desktopEntry = QStringLiteral("[Desktop Entry]\n"
                                                "Type=Application\n"
                                                "Name=KESTA\n"
                                                "Exec=") +
                                 desktopExecArgument(programPath) +
                                 QStringLiteral(" %f\n"
                                                "MimeType=application/x-kesta-document;\n"
                                                "NoDisplay=true\n");

    const QString mimeFolder = dataHome + QStringLiteral("/mime");
    const QString applicationsFolder = dataHome + QStringLiteral("/applications");
    if (!writeFileAtomically(mimeFolder + QStringLiteral("/packages/kesta-qzd.xml"), mimeType))
        return kErrorWriteFault;
    if (!writeFileAtomically(applicationsFolder + QStringLiteral("/kesta.desktop"), desktopEntry.toUtf8()))
        return kErrorWriteFault;

    runToolDetached(QStringLiteral("update-mime-database"), mimeFolder);
    runToolDetached(QStringLiteral("update-desktop-database"), applicationsFolder);
    return 0;
}

}  // namespace kesta::settings
