#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>

#include "platform/settings/registry.h"
#include "support/file_faults.h"

namespace {

using namespace kesta::settings;

QString settingsFile() { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Selwick/kesta.conf"; }

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Starts and leaves each test with empty settings, so that no other test sees its values.
class Registry : public ::testing::Test {
protected:
    static void clearSettings() {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Selwick", "kesta");
        settings.clear();
        settings.sync();
    }
    void SetUp() override { clearSettings(); }
    void TearDown() override { clearSettings(); }
};

int writeValue(const QString& key, const QString& name, const QString& value, Root root = Root::CurrentUser) {
    const int created = RegCreateKeyPath(key, root);
    const int written = RegSetValueText(key, name, value, REG_SZ, root);
    return created != 0 ? created : written;
}

TEST_F(Registry, WhatIsWrittenIsReadBackExactly) {
    const struct {
        QString name;
        QString value;
    } cases[] = {
        {"Doc1", "/home/用户/我的 文档/线路 工程.qzd"},
        {"Doc2", ""},
        {"Doc3", "C:\\计算\\有 空格\\a.qzd"},
        {"ToRec", "True"},
        {"WindowWidth", "14400"},
        {"Comma", "a, b; c = d"},
        {"Blanks", "  前后空格  "},
        {"At", "@Variant(x)"},
        {"Quote", "\"引号\" 'x'"},
    };
    for (const auto& c : cases) ASSERT_EQ(writeValue(StartupKey, c.name, c.value), 0) << c.name.toStdString();
    for (const auto& c : cases) {
        const QString read = RegGetStartupString(StartupKey, c.name);
        EXPECT_EQ(read, c.value) << c.name.toStdString();
        EXPECT_FALSE(read.contains(QChar(0)));
    }
    // Another write replaces the value.
    ASSERT_EQ(writeValue(StartupKey, "Doc2", "/tmp/二.qzd"), 0);
    EXPECT_EQ(RegGetStartupString(StartupKey, "Doc2"), "/tmp/二.qzd");
}

TEST_F(Registry, TheKeysDefaultValueIsItsOwn) {
    ASSERT_EQ(writeValue(StartupKey, "", "默认值"), 0);
    EXPECT_EQ(RegGetStartupString(StartupKey, ""), "默认值");
}

TEST_F(Registry, MissingKeysAndValuesReadAsEmptyText) {
    EXPECT_EQ(RegGetStartupString(StartupKey, "WindowState"), "");  // first run: no settings at all
    ASSERT_EQ(writeValue(StartupKey, "WindowState", "2"), 0);
    EXPECT_EQ(RegGetStartupString("Software\\Selwick\\kesta\\NoSuchKey", "WindowState"), "");
    EXPECT_EQ(RegGetStartupString(StartupKey, "NoSuchValue"), "");
}

TEST_F(Registry, ValuesLandInTheStartupGroupOfTheSettingsFile) {
    ASSERT_EQ(writeValue(StartupKey, "formState", "2"), 0);
    ASSERT_EQ(writeValue(StartupKey, "Doc1", "/数据/工程 一.qzd"), 0);
    ASSERT_TRUE(QFile::exists(settingsFile()));
    QSettings file(settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(file.value("Startup/formState").toString(), "2");
    EXPECT_EQ(file.value("Startup/Doc1").toString(), "/数据/工程 一.qzd");
    const QByteArray bytes = readAll(settingsFile());
    EXPECT_TRUE(bytes.contains("[Startup]"));
    EXPECT_TRUE(bytes.contains(QString("/数据/工程 一.qzd").toUtf8())) << bytes.toStdString();
}

// A settings file with a line that is no value (a last line cut inside its name, as a cut file
// ends; a stray line): the values around it read as they stand, and a write keeps them.
TEST_F(Registry, ALineThatIsNoValueLeavesTheOthers) {
    const QByteArray texts[] = {
        "[Startup]\nDoc1=/数据/一.qzd\nDoc2=/数据/二.qzd\nWindowWid",
        "[Startup]\nDoc1=/数据/一.qzd\n一行\nDoc2=/数据/二.qzd\n",
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile()).path()));
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
        file.close();
        EXPECT_EQ(RegGetStartupString(StartupKey, "Doc1"), "/数据/一.qzd");
        EXPECT_EQ(RegGetStartupString(StartupKey, "Doc2"), "/数据/二.qzd");
        EXPECT_EQ(writeValue(StartupKey, "Doc3", "/数据/三.qzd"), 0);
        QSettings written(settingsFile(), QSettings::IniFormat);
        EXPECT_EQ(written.value("Startup/Doc1").toString(), "/数据/一.qzd");
        EXPECT_EQ(written.value("Startup/Doc2").toString(), "/数据/二.qzd");
        EXPECT_EQ(written.value("Startup/Doc3").toString(), "/数据/三.qzd");
        clearSettings();
    }
}

// The names in a folder other than the settings file and its lock (QSettings' own, removed when
// it is done).
QStringList leftBeside(const QString& file) {
    QDir folder = QFileInfo(file).dir();
    return folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A disk that takes no more than a part of the settings file: the write fails and says so, and
// the earlier file stays as it was (Qt's own INI writer put a cut file in its place and
// reported no error).
TEST_F(Registry, AFullDiskKeepsTheEarlierSettingsFile) {
    const QString folder = QString(300, QChar(u'文'));  // 900 bytes to a path
    for (const char* name : {"Doc1", "Doc2", "Doc3"})
        ASSERT_EQ(writeValue(StartupKey, name, "/" + folder + "/" + name + ".qzd"), 0);
    const QByteArray before = readAll(settingsFile());
    ASSERT_GT(before.size(), 2700);
    int status = 0;
    {
        kesta::test::FileSizeLimit full(1024);
        status = writeValue(StartupKey, "Doc1", "/数据/新.qzd");
    }
    EXPECT_NE(status, 0);
    EXPECT_EQ(readAll(settingsFile()), before);
    EXPECT_EQ(leftBeside(settingsFile()), QStringList{"kesta.conf"});
    // The next write, with room, holds everything.
    ASSERT_EQ(writeValue(StartupKey, "Doc2", "/数据/二.qzd"), 0);
    QSettings file(settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(file.value("Startup/Doc2").toString(), "/数据/二.qzd");
    EXPECT_EQ(file.value("Startup/Doc3").toString(), "/" + folder + "/Doc3.qzd");
}

TEST_F(Registry, TheClassesRootIsLeftToTheFileAssociation) {
    const QByteArray before = readAll(settingsFile());
    EXPECT_EQ(writeValue(".qzd", "", "qzdfile", Root::ClassesRoot), 0);
    EXPECT_EQ(writeValue("qzdfile\\shell\\open\\command", "", "/opt/kesta %1", Root::ClassesRoot), 0);
    EXPECT_EQ(readAll(settingsFile()), before);
}

TEST_F(Registry, LeadingDecimal) {
    const struct {
        QString text;
        double value;
    } cases[] = {
        {"", 0},          {"abc", 0},         {"14400", 14400},   {"  12.5", 12.5},
        {"-3.25xyz", -3.25}, {"+7", 7},       {"1 2 3", 123},     {"1.2.3", 1.2},
        {".5", 0.5},      {"-.5", -0.5},      {"5.", 5},          {"-", 0},
        {".", 0},         {"2E3", 2},         {"12,5", 12},       {"\t\n 9", 9},
        {"--1", 0},       {"1-2", 1},         {"0", 0},           {"-0", 0},
        {"2", 2},         {"1e999", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingDecimal(c.text), c.value) << c.text.toStdString();
    EXPECT_FALSE(std::signbit(LeadingDecimal("-0")));
    EXPECT_EQ(LeadingDecimal(QString(400, '9')), 0);  // beyond a double: no usable number
}

TEST_F(Registry, ReadBoolean) {
    const struct {
        QString text;
        std::optional<bool> value;
    } cases[] = {
        {"True", true},   {"true", true},   {"TRUE", true},    {" True ", true},
        {"False", false}, {"false", false}, {"fALSE", false},
        {"1", true},      {"-1", true},     {"2.5", true},     {"0", false},
        {"0.0", false},   {"-0", false},    {"1E3", true},     {"0e5", false},
        {"", std::nullopt}, {" ", std::nullopt}, {"yes", std::nullopt}, {"Truex", std::nullopt},
        {"1a", std::nullopt}, {".", std::nullopt}, {"1e", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadBoolean(c.text), c.value) << c.text.toStdString();
}

TEST(FileAssociation, WritesTheMimeTypeAndTheDesktopEntry) {
    const struct {
        QString program;
        QString exec;
    } cases[] = {
        {"/opt/kesta/kesta", R"(Exec="/opt/kesta/kesta" %f)"},
        {"/opt/KESTA 2/ke\"sta", R"(Exec="/opt/KESTA 2/ke\\"sta" %f)"},
        {"/opt/a$b`c\\d", R"(Exec="/opt/a\\$b\\`c\\\\d" %f)"},
        {"/opt/100%/计算", R"(Exec="/opt/100%%/计算" %f)"},
    };
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    ASSERT_FALSE(dataHome.isEmpty());
    const QString mimeFile = dataHome + "/mime/packages/kesta-qzd.xml";
    const QString desktopFile = dataHome + "/applications/kesta.desktop";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        ASSERT_EQ(WriteFileAssociation(c.program), 0);
        const QString mime = QString::fromUtf8(readAll(mimeFile));
        EXPECT_TRUE(mime.contains(R"(<mime-type type="application/x-kesta-document">)")) << mime.toStdString();
        EXPECT_TRUE(mime.contains(R"(<glob pattern="*.qzd"/>)"));
        EXPECT_TRUE(mime.contains("<comment>计算数据文件</comment>"));
        const QStringList lines = QString::fromUtf8(readAll(desktopFile)).split('\n');
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.front(), "[Desktop Entry]");
        EXPECT_TRUE(lines.contains("Type=Application"));
        EXPECT_TRUE(lines.contains("Name=KESTA"));
        EXPECT_TRUE(lines.contains("MimeType=application/x-kesta-document;"));
        EXPECT_TRUE(lines.contains(c.exec)) << lines.join('\n').toStdString();
    }
    // Written whole each time: no temporary files are left beside them.
    EXPECT_EQ(QDir(dataHome + "/applications").entryList({"kesta*"}, QDir::Files), QStringList{"kesta.desktop"});
}

// On a full disk the earlier files stay as they were, and the result says so.
TEST(FileAssociation, AFullDiskKeepsTheEarlierFiles) {
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    ASSERT_FALSE(dataHome.isEmpty());
    const QString mimeFile = dataHome + "/mime/packages/kesta-qzd.xml";
    const QString desktopFile = dataHome + "/applications/kesta.desktop";
    ASSERT_EQ(WriteFileAssociation("/opt/earlier/kesta"), 0);
    const QByteArray mime = readAll(mimeFile), desktop = readAll(desktopFile);
    ASSERT_GT(mime.size(), 100);
    ASSERT_GT(desktop.size(), 100);
    int result = 0;
    {
        kesta::test::FileSizeLimit full(64);
        result = WriteFileAssociation("/opt/later/kesta");
    }
    EXPECT_NE(result, 0);
    EXPECT_EQ(readAll(mimeFile), mime);
    {
        // Room for the MIME type (the same bytes again) but not for the desktop entry.
        kesta::test::DiskFullAfter full(static_cast<std::size_t>(mime.size()) + 10);
        result = WriteFileAssociation("/opt/later/kesta");
    }
    EXPECT_NE(result, 0);
    EXPECT_EQ(readAll(mimeFile), mime);
    EXPECT_EQ(readAll(desktopFile), desktop);
    EXPECT_EQ(QDir(dataHome + "/mime/packages").entryList(QDir::Files | QDir::Hidden), QStringList{"kesta-qzd.xml"});
    EXPECT_EQ(QDir(dataHome + "/applications").entryList({"kesta*"}, QDir::Files | QDir::Hidden),
              QStringList{"kesta.desktop"});
}

// A run in private folders (the tests, the build's help step) starts no desktop database tool:
// started detached, it outlived the run and wrote its databases into the removed folder, which
// was left behind in the temporary folder after every run.
TEST(FileAssociation, APrivateRunStartsNoDesktopTool) {
    QTemporaryDir tools;
    ASSERT_TRUE(tools.isValid());
    const QStringList names = {"update-mime-database", "update-desktop-database"};
    for (const QString& name : names) {
        QFile tool(tools.filePath(name));
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\n: > \"$0.ran\"\n");
        tool.close();
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools.path()) + ":" + path);
    for (const QString& name : names) ASSERT_EQ(QStandardPaths::findExecutable(name), tools.filePath(name));
    const int result = WriteFileAssociation("/opt/kesta/kesta");
    qputenv("PATH", path);
    ASSERT_EQ(result, 0);
    // A tool that was started says so within moments; none may.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1000 && QDir(tools.path()).entryList({"*.ran"}, QDir::Files).isEmpty())
        QThread::msleep(20);
    const QStringList ran = QDir(tools.path()).entryList({"*.ran"}, QDir::Files);
    EXPECT_TRUE(ran.isEmpty()) << ran.join(", ").toStdString();
}

TEST(FileAssociation, ReportsAFolderThatCannotBeWritten) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file where the data folder should be.
    QFile blocker(dir.path() + "/data");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toLocal8Bit());
    EXPECT_NE(WriteFileAssociation("/opt/kesta/kesta"), 0);
    qputenv("XDG_DATA_HOME", saved);
}

}  // namespace
