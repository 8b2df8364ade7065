// Runs the window tests headless, each process with its own fresh home, settings, data and
// temporary folders, so that no test touches the user's own files.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/print/pdf_text.h"
#include "platform/settings/private_folders.h"
#include "session/guarded_application.h"
#include "ui/pdf_probe.h"

int main(int argc, char** argv) {
    QByteArray base = qgetenv("TMPDIR");
    if (base.isEmpty()) base = "/tmp";
    QTemporaryDir home(QString::fromLocal8Bit(base) + "/kesta-uitest-XXXXXX");
    if (!home.isValid()) return 2;
    kesta::settings::usePrivateFolders(home.path());
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");

    kesta::GuardedApplication app(argc, argv);
    // Every PDF file the program writes in a test is checked whole, read back or not.
    kesta::print::setPdfWrittenObserver([](const QString& path) { kesta::test::expectSoundPdf(path); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
