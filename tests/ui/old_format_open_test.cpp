// Opening documents of the earlier Windows format (Jet 3.x) through the main window: one
// question, the conversion into a new document beside the old one, and the old file never
// changed. (A later Jet format gets the unsupported-format message: main_window_test.cpp.)
#include <QDir>
#include <random>

#include "platform/db/jet_file.h"
#include "file_bytes.h"
#include "shell_fixture.h"
#include "test_paths.h"

using namespace kesta;
using kesta::test::ShellTest;
using kesta::test::readAll;
using kesta::test::writeAll;

namespace {

const QString Fixture = KESTA_FIXTURES_DIR "/jet3/nwind.mdb";
const QString Question = " 该文件是旧版本的文档,是否转换为新格式? ";

QString unsupported(const QString& path) { return "程序不支持 " + path + " 的格式，\n\n或者此文件已经损坏！"; }

}  // namespace

// Through Form1's open: No leaves everything as it was; Yes converts, and the fixture, which is
// no document of this program (no "MARK"), gets the open path's message and leaves no file.
TEST_F(ShellTest, OldFormatDocumentAsksOnceAndAnswersBothWays) {
    const QString doc = makeDocument("current.qzd");
    const QString old = dir.filePath("旧工程.qzd");
    ASSERT_TRUE(QFile::copy(Fixture, old));
    const QByteArray before = readAll(old);
    MainWindow& w = start();
    w.OpenDocument(doc);
    ASSERT_TRUE(state->DocumentOpen);
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);

    struct Case {
        ui::Answer answer;
        std::vector<QString> texts;
    };
    const Case cases[] = {
        {ui::Answer::No, {Question}},
        {ui::Answer::Yes, {Question, unsupported(old)}},
    };
    for (const Case& c : cases) {
        dialogs->messages.clear();
        dialogs->answers = {c.answer};
        dialogs->fileAnswers = {old};
        w.mnuOpen_Click();
        ASSERT_EQ(dialogs->messages.size(), c.texts.size());
        for (std::size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(dialogs->messages[i].text, c.texts[i]);
        EXPECT_EQ(dialogs->messages[0].title, "打开文件");
        EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::YesNo);
        if (c.texts.size() > 1) {
            EXPECT_EQ(dialogs->messages[1].title, "打开文件出错");
            EXPECT_EQ(dialogs->messages[1].icon, ui::Icon::Critical);
        }
        // The document that was open stays open; no new file; the old one unchanged.
        EXPECT_TRUE(state->DocumentOpen);
        EXPECT_EQ(state->CurrentDocumentPath, doc);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesBefore);
        EXPECT_EQ(readAll(old), before);
        EXPECT_EQ(w.recentDocuments().value(0), doc);
    }
}

// Damaged, cut and changed copies of the old-format sample, answered Yes: the program never
// crashes or hangs, the copy is never changed and no new file stays behind.
TEST_F(ShellTest, MutatedOldFormatFilesNeverCrashOrLeaveFiles) {
    const QByteArray base = readAll(Fixture);
    ASSERT_GT(base.size(), 64 * 1024);
    const int savedLimit = db::JetReaderTimeLimitMs;
    db::JetReaderTimeLimitMs = 5000;
    MainWindow& w = start();
    dialogs->onMessage = [](const ui::ScriptedDialogs::Shown&) { return ui::Answer::Yes; };
    std::mt19937 rng(20261216);
    const QString path = dir.filePath("old.qzd");
    constexpr int Page = 2048;
    for (int round = 0; round < 500; ++round) {
        QByteArray bytes = base;
        const int kind = round % 4;
        if (kind == 3) {
            bytes.truncate(static_cast<int>(rng() % bytes.size()));
        } else if (kind == 2) {
            // Whole pages copied over others, mostly among the first, where the catalogue lives.
            for (int o = 0; o < 3; ++o) {
                const int pages = rng() % 2 ? 32 : static_cast<int>(base.size() / Page);
                const int from = static_cast<int>(rng() % pages), to = static_cast<int>(rng() % pages);
                bytes.replace(to * Page, Page, base.mid(from * Page, Page));
            }
        } else {
            const int changes = 1 + static_cast<int>(rng() % (kind == 0 ? 4 : 64));
            for (int c = 0; c < changes; ++c) {
                const int limit = kind == 1 ? std::min<int>(bytes.size(), 16 * Page) : bytes.size();
                bytes[static_cast<int>(rng() % limit)] = static_cast<char>(rng() & 0xff);
            }
        }
        writeAll(path, bytes);
        dialogs->messages.clear();
        w.OpenDocument(path);
        EXPECT_FALSE(state->DocumentOpen) << "round " << round;
        EXPECT_LE(dialogs->messages.size(), 2u) << "round " << round;
        EXPECT_EQ(readAll(path), bytes) << "the old file was changed, round " << round;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.qzd"}) << "round " << round;
    }
    db::JetReaderTimeLimitMs = savedLimit;
}
