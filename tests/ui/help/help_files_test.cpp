// The help build's files on a full disk: the earlier picture or page stays as it was, nothing is
// left beside it, and the build hears why.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/help/help_files.h"
#include "support/file_faults.h"

namespace {

using namespace kesta;

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(HelpFiles, AFullDiskKeepsTheEarlierPictureAndPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QLabel sketch("杆塔 Ⅴ 120 m");
    sketch.resize(160, 60);
    const QString picture = dir.filePath("Form1.png");
    const QString page = dir.filePath("index.html");
    QString why;
    ASSERT_TRUE(help::writeHelpPicture(&sketch, picture, &why)) << why.toStdString();
    EXPECT_EQ(QImage(picture).size(), QSize(160, 60));
    ASSERT_TRUE(help::writeHelpFile(page, "<html>earlier</html>\n", &why)) << why.toStdString();
    const QByteArray pictureBefore = readAll(picture);
    ASSERT_GT(pictureBefore.size(), 100);

    sketch.resize(320, 120);  // a new picture, larger than the disk takes
    {
        test::FileSizeLimit full(64);
        EXPECT_FALSE(help::writeHelpPicture(&sketch, picture, &why));
        EXPECT_EQ(why, "File too large");
        EXPECT_FALSE(help::writeHelpFile(page, QByteArray(1000, 'x'), &why));
    }
    {
        test::DiskFullAfter full(10);
        EXPECT_FALSE(help::writeHelpFile(page, QByteArray(1000, 'y'), &why));
        EXPECT_EQ(why, "No space left on device");
    }
    EXPECT_EQ(readAll(picture), pictureBefore);
    EXPECT_EQ(readAll(page), "<html>earlier</html>\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Form1.png", "index.html"}));
}

}  // namespace
