// Start and exit of the program when the user's home gives no place for the settings and the
// file association, or a place that cannot be written: nothing lands anywhere else.
#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <optional>
#include <sys/stat.h>

#include "shell/startup.h"
#include "shell_fixture.h"

using namespace kesta;
using kesta::test::ShellTest;

namespace {

const char* const EnvNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};

// Sets the user's folders for its lifetime, the working folder too; restores them after.
class HomeEnvironment {
public:
    HomeEnvironment() : cwd_(QDir::currentPath()) {
        for (const char* name : EnvNames)
            saved_.push_back(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
        for (const char* name : EnvNames) qunsetenv(name);
    }
    ~HomeEnvironment() {
        QDir::setCurrent(cwd_);
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                qputenv(EnvNames[i], *saved_[i]);
            else
                qunsetenv(EnvNames[i]);
        }
    }
    HomeEnvironment(const HomeEnvironment&) = delete;
    HomeEnvironment& operator=(const HomeEnvironment&) = delete;

private:
    QString cwd_;
    std::vector<std::optional<QByteArray>> saved_;
};

// Every entry below root with its size: what a run may not change.
QStringList contentsOf(const QString& root) {
    QStringList list;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        list << QDir(root).relativeFilePath(it.filePath()) + " " + QString::number(it.fileInfo().size());
    }
    list.sort();
    return list;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The places where the run's own environment (set up for every window test) keeps the
// settings and the file association, and where a home of "/" would keep them.
struct OtherPlaces {
    OtherPlaces() {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        settingsFile = config + "/Selwick/kesta.conf";
        {
            // A recent document that must not be read.
            QSettings s(settingsFile, QSettings::IniFormat);
            s.setValue("Startup/Doc1", "/nowhere/recent.qzd");
            s.sync();
        }
        settingsBefore = bytesOf(settingsFile);
        associations = {data + "/applications/kesta.desktop", data + "/mime/packages/kesta-qzd.xml"};
        for (const QString& f : associations) QFile::remove(f);
        for (const char* f : {"/.config/Selwick/kesta.conf", "/.local/share/applications/kesta.desktop",
                              "/.local/share/mime/packages/kesta-qzd.xml"})
            underRoot.push_back({f, QFileInfo(f).exists() ? QFileInfo(f).lastModified() : QDateTime()});
    }
    void expectUnchanged() const {
        EXPECT_EQ(bytesOf(settingsFile), settingsBefore);
        for (const QString& f : associations) EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
        for (const auto& [path, modified] : underRoot) {
            const QFileInfo info(path);
            EXPECT_EQ(info.exists() ? info.lastModified() : QDateTime(), modified) << path.toStdString();
        }
    }
    QString settingsFile;
    QByteArray settingsBefore;
    QStringList associations;
    std::vector<std::pair<QString, QDateTime>> underRoot;
};

// Starts the program as its main() does, past the splash window.
MainWindow* startProgram(Program& program, const QStringList& arguments) {
    program.Main(arguments);
    QTest::keyClick(program.splash(), Qt::Key_Space);
    return program.mainWindow();
}

struct HomeCase {
    const char* name;
    // Makes what the case needs below root and sets the variables (all unset before).
    std::function<void(const QString& root)> setUp;
};
void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }

class NoUsableHome : public ShellTest, public ::testing::WithParamInterface<HomeCase> {};

}  // namespace

TEST_P(NoUsableHome, StartAndExitWriteNothing) {
    OtherPlaces others;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    {
        HomeEnvironment env;
        ASSERT_TRUE(QDir::setCurrent(root.path()));
        GetParam().setUp(root.path());
        const QStringList before = contentsOf(root.path());

        Program program;
        MainWindow* w = startProgram(program, {});
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        // Nothing was read: no recent documents.
        EXPECT_FALSE(w->findChild<QAction*>("mnu_name(1)")->isVisible());
        w->Form_Unload();
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(contentsOf(root.path()), before);
    }
    others.expectUnchanged();
}

INSTANTIATE_TEST_SUITE_P(
    Homes, NoUsableHome,
    ::testing::Values(HomeCase{"HomeUnset", [](const QString&) {}},
                      HomeCase{"HomeEmpty", [](const QString&) { qputenv("HOME", ""); }},
                      HomeCase{"HomeRelative",
                               [](const QString& root) {
                                   QDir(root).mkpath("home");
                                   qputenv("HOME", "home");
                               }},
                      HomeCase{"HomeMissing",
                               [](const QString& root) { qputenv("HOME", (root + "/missing").toLocal8Bit()); }},
                      HomeCase{"HomeIsAFile",
                               [](const QString& root) {
                                   QFile f(root + "/file");
                                   ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                                   qputenv("HOME", (root + "/file").toLocal8Bit());
                               }},
                      HomeCase{"XdgFoldersRelative",
                               [](const QString& root) {
                                   QDir(root).mkpath("config");
                                   QDir(root).mkpath("data");
                                   qputenv("XDG_CONFIG_HOME", "config");
                                   qputenv("XDG_DATA_HOME", "data");
                               }},
                      HomeCase{"XdgFoldersMissing",
                               [](const QString& root) {
                                   qputenv("XDG_CONFIG_HOME", (root + "/config").toLocal8Bit());
                                   qputenv("XDG_DATA_HOME", (root + "/data").toLocal8Bit());
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// A home where nothing can be made: read-only, and the folders of the settings and of the data
// taken by files (which stops every user, whatever the permissions say). The exit says so
// once and goes on.
TEST_F(ShellTest, SettingsThatCannotBeWrittenAreReportedOnceAtExit) {
    const QString document = makeDocument();
    OtherPlaces others;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    for (const char* taken : {"/.config", "/.local"}) {
        QFile f(home + taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(home.toLocal8Bit().constData(), 0555), 0);
    const QStringList before = contentsOf(root.path());
    {
        HomeEnvironment env;
        qputenv("HOME", home.toLocal8Bit());
        Program program;
        MainWindow* w = startProgram(program, {document});
        ASSERT_TRUE(w);
        ASSERT_TRUE(program.state().DocumentOpen);
        w->Form_Unload();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].title, "设置");
        EXPECT_EQ(dialogs->messages[0].text, " 无法保存设置 ( " + home + "/.config/Selwick/kesta.conf ) ");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Warning);
        EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::Ok);
        // The rest of the exit ran: the document was closed.
        EXPECT_FALSE(program.state().DocumentDatabase);
    }
    ::chmod(home.toLocal8Bit().constData(), 0755);
    EXPECT_EQ(contentsOf(root.path()), before);
    others.expectUnchanged();
}

// Where a usable environment puts the settings file and the file association.
TEST_F(ShellTest, SettingsAndAssociationFollowTheUsableFolders) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString r = root.path();
    for (const char* sub : {"home", "config", "data"}) ASSERT_TRUE(QDir(r).mkpath(sub));
    const struct {
        const char* name;
        QString home, config, data;  // empty: unset
        QString settingsFile, dataFolder;
    } cases[] = {
        {"HomeOnly", r + "/home", "", "", r + "/home/.config/Selwick/kesta.conf", r + "/home/.local/share"},
        {"XdgFolders", r + "/home", r + "/config", r + "/data", r + "/config/Selwick/kesta.conf", r + "/data"},
        {"XdgWithoutHome", "", r + "/config", r + "/data", r + "/config/Selwick/kesta.conf", r + "/data"},
        {"RelativeXdgFallsBackToHome", r + "/home", "config", "data", r + "/home/.config/Selwick/kesta.conf",
         r + "/home/.local/share"},
        {"MissingXdgFoldersAreMade", r + "/home", r + "/new/config", r + "/new/data",
         r + "/new/config/Selwick/kesta.conf", r + "/new/data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HomeEnvironment env;
        ASSERT_TRUE(QDir::setCurrent(r));
        const std::pair<const char*, QString> vars[] = {
            {"HOME", c.home}, {"XDG_CONFIG_HOME", c.config}, {"XDG_DATA_HOME", c.data}};
        for (const auto& [name, value] : vars)
            if (!value.isEmpty()) qputenv(name, value.toLocal8Bit());
        Program program;
        MainWindow* w = startProgram(program, {});
        ASSERT_TRUE(w);
        w->Form_Unload();
        EXPECT_TRUE(dialogs->messages.empty());
        QSettings stored(c.settingsFile, QSettings::IniFormat);
        EXPECT_EQ(stored.value("Startup/ToRec").toString(), "True");
        EXPECT_TRUE(QFile::exists(c.dataFolder + "/applications/kesta.desktop"));
        EXPECT_TRUE(QFile::exists(c.dataFolder + "/mime/packages/kesta-qzd.xml"));
        // Each case starts from nothing.
        QDir(r + "/new").removeRecursively();
        for (const char* sub : {"home", "config", "data"}) {
            QDir(r + "/" + sub).removeRecursively();
            QDir(r).mkpath(sub);
        }
    }
}
