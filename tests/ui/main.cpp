// Runs the window tests headless, each process with its own fresh home, settings, data and
// temporary folders, so that no test touches the user's own files.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QByteArray base = qgetenv("TMPDIR");
    if (base.isEmpty()) base = "/tmp";
    QTemporaryDir home(QString::fromLocal8Bit(base) + "/kesta-uitest-XXXXXX");
    if (!home.isValid()) return 2;
    const QString root = home.path();
    for (const char* sub : {"home", "config", "data", "tmp", "cache"}) QDir(root).mkpath(sub);
    qputenv("HOME", (root + "/home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + "/cache").toLocal8Bit());
    qputenv("TMPDIR", (root + "/tmp").toLocal8Bit());
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
