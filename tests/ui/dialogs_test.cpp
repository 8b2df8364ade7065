/*
 * Tests the program's message, file and printer dialogs at two levels. With a ScriptedDialogsScope
 * in place nothing appears on the screen: answers come from prepared queues, a handler or a
 * default, and every call is recorded for the checks. The tests of WidgetDialogs open real Qt
 * dialogs, which block their caller, so a polling timer is queued before the call; it fires inside
 * the dialog's own event loop, finds the active modal widget, reads it and closes it. What it read
 * is checked after the call has returned. The current dialogs object and the last document folder
 * outlive a single call, so the tests put them back.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QElapsedTimer>
#include <QLabel>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <gtest/gtest.h>

#include "platform/ui/dialogs.h"
#include "test_env.h"

namespace {

using kesta::ui::Answer;
using kesta::ui::Buttons;
using kesta::ui::Icon;

// The source format alternates descriptions and patterns between bars, with semicolons between
// patterns. Each pattern appears in lower and then upper case, whatever case it was written in:
// "*.bmp;*.Jpg" becomes "*.bmp *.BMP *.jpg *.JPG". Patterns that differ only in case are merged,
// "*.*" has no second form, a blank after a semicolon is dropped, and an empty filter stays empty.
TEST(ToQtFilter, MatchesBothCasesAndKeepsTheDescriptions) {
    const struct {
        QString original;
        QString expected;
    } cases[] = {
        {"计算数据文件( *.qzd )|*.QZD", "计算数据文件( *.qzd ) (*.qzd *.QZD)"},
        {"计算数据文件( *.qzd )|*.qzd", "计算数据文件( *.qzd ) (*.qzd *.QZD)"},
        {"全部文件|*.*", "全部文件 (*.*)"},
        {"图片|*.bmp;*.Jpg", "图片 (*.bmp *.BMP *.jpg *.JPG)"},
        {"数据|*.qzd|文本|*.txt; *.csv", "数据 (*.qzd *.QZD);;文本 (*.txt *.TXT *.csv *.CSV)"},
        {"重复|*.qzd;*.QZD", "重复 (*.qzd *.QZD)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(kesta::ui::toQtFilter(c.original), c.expected) << c.original.toStdString();
}

TEST(ScriptedDialogs, RecordsEachCallAndAnswersFromTheQueueThenByDefault) {
    kesta::test::ScriptedDialogsScope dialogs;
    // Answers are taken from the front, one per call, so the first box gets No and the second
    // Cancel. Message boxes and file requests draw from separate queues.
    dialogs->answers = {Answer::No, Answer::Cancel};
    dialogs->fileAnswers = {QString("/tmp/a.qzd")};

    EXPECT_EQ(kesta::ui::msgBox(nullptr, "一", Icon::Question, Buttons::YesNo), Answer::No);
    EXPECT_EQ(kesta::ui::msgBox(nullptr, "二", Icon::Warning, Buttons::YesNoCancel, "标题"), Answer::Cancel);
    // The queue is empty now: the first button of each kind.
    const struct {
        Buttons buttons;
        Answer first;
    } defaults[] = {{Buttons::Ok, Answer::Ok},          {Buttons::OkCancel, Answer::Ok},
                    {Buttons::YesNo, Answer::Yes},      {Buttons::YesNoCancel, Answer::Yes},
                    {Buttons::RetryCancel, Answer::Retry}, {Buttons::AbortRetryIgnore, Answer::Abort}};
    // Six calls with nothing queued and no handler set, so each must fall back on the default of
    // its button set.
    for (const auto& d : defaults) EXPECT_EQ(kesta::ui::msgBox(nullptr, "默认", Icon::None, d.buttons), d.first);

    // Boxes answered by default are recorded as well: 2 queued and 6 defaults make 8. This is an
    // assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(dialogs->messages.size(), 2u + std::size(defaults));
    EXPECT_EQ(dialogs->messages[0].title, "KESTA");  // the program's name when no title is given
    EXPECT_EQ(dialogs->messages[0].text, "一");
    EXPECT_EQ(dialogs->messages[0].icon, Icon::Question);
    EXPECT_EQ(dialogs->messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(dialogs->messages[1].title, "标题");
    EXPECT_EQ(dialogs->messages[1].icon, Icon::Warning);

    kesta::ui::FileRequest request;
    request.kind = kesta::ui::FileRequest::Kind::Save;
    request.title = "保存";
    request.filter = "计算数据文件( *.qzd )|*.qzd";
    EXPECT_EQ(kesta::ui::Dialogs::current().file(nullptr, request), std::optional<QString>("/tmp/a.qzd"));
    // The only queued file answer went to the call above, so the same request now yields no name.
    EXPECT_EQ(kesta::ui::Dialogs::current().file(nullptr, request), std::nullopt);  // cancelled by default
    // A cancelled request is recorded just like an answered one, hence 2 entries for one file
    // name.
    ASSERT_EQ(dialogs->fileRequests.size(), 2u);
    EXPECT_EQ(dialogs->fileRequests[0].title, "保存");
    EXPECT_EQ(dialogs->fileRequests[0].kind, kesta::ui::FileRequest::Kind::Save);
}

// The order of precedence is the queue, then the handler, then the default. The first box has the
// text for which the handler would say No, yet it gets the queued Retry. That also shows a queued
// answer is returned as it stands, even if the box has no such button.
TEST(ScriptedDialogs, AsksTheHandlerWhenTheQueueIsEmpty) {
    kesta::test::ScriptedDialogsScope dialogs;
    dialogs->answers = {Answer::Retry};
    dialogs->onMessage = [](const kesta::ui::ScriptedDialogs::Shown& shown) {
        return shown.text == "否" ? Answer::No : Answer::Ignore;
    };
    EXPECT_EQ(kesta::ui::msgBox(nullptr, "否", Icon::None, Buttons::YesNo), Answer::Retry);
    EXPECT_EQ(kesta::ui::msgBox(nullptr, "否", Icon::None, Buttons::YesNo), Answer::No);
    EXPECT_EQ(kesta::ui::msgBox(nullptr, "x", Icon::None, Buttons::AbortRetryIgnore), Answer::Ignore);
}

TEST(ScriptedDialogs, InstallingNothingRestoresTheRealDialogs) {
    {
        // The inner block matters: the scripted dialogs are in force only while this object lives,
        // and its end brings the real ones back for the check after the block.
        kesta::test::ScriptedDialogsScope dialogs;
        EXPECT_NE(dynamic_cast<kesta::ui::ScriptedDialogs*>(&kesta::ui::Dialogs::current()), nullptr);
    }
    EXPECT_NE(dynamic_cast<kesta::ui::WidgetDialogs*>(&kesta::ui::Dialogs::current()), nullptr);
}

// Shows a real message box and lets `act` handle it once it is on the screen; returns the
// answer together with what the box showed.
struct Observed {
    Answer answer = Answer::Ok;
    // Stays false if no message box turned up. Check it before the other fields, since their
    // initial values, such as the answer Ok, could pass for real results.
    bool found = false;
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;
};

// The call to message() does not return until the box is closed, so `act` must close it, usually
// by clicking a button. `act` runs while message() is still waiting, and variables it captures by
// reference are filled by the time this function returns.
Observed showMessage(const QString& text, Icon icon, Buttons buttons,
                     const std::function<void(QMessageBox*)>& act, const QString& title = "标题") {
    Observed observed;
    QElapsedTimer clock;
    clock.start();
    std::function<void()> poll = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // The box may not be up at the first look, so try again every 10 ms, for at most 5 s.
            if (clock.elapsed() < 5000) QTimer::singleShot(10, poll);
            return;
        }
        // Everything is copied before `act` runs, because `act` may close the box.
        observed.found = true;
        observed.title = box->windowTitle();
        // This is the object name Qt itself gives the label with the message text. Reading the
        // label shows what is really displayed and in which format; if it were not found, the text
        // would stay empty.
        if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
            observed.text = label->text();
            observed.format = label->textFormat();
        }
        observed.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) observed.buttonTexts << button->text();
        act(box);
    };
    // Must be queued before message() is called, as that call blocks; the timer then fires from
    // the event loop of the box.
    QTimer::singleShot(0, poll);
    kesta::ui::WidgetDialogs dialogs;
    observed.answer = dialogs.message(nullptr, title, text, icon, buttons);
    return observed;
}

// With Qt's automatic format detection the <b> tags could be taken for markup and vanish from the
// screen. Plain text keeps the tags, the ampersand and the backslash visible, which matters for
// messages that quote file names.
TEST(WidgetDialogs, ShowsTheTextLiterally) {
    const Observed seen = showMessage("文件 <b>x</b> & C:\\a", Icon::Warning, Buttons::Ok,
                                      [](QMessageBox* box) { box->buttons().front()->click(); });
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.title, "标题");
    EXPECT_EQ(seen.text, "文件 <b>x</b> & C:\\a");
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

// A short message under a long title: the box is as wide as the title with the title bar's
// icon and close button beside it, so the title is never cut.
TEST(WidgetDialogs, TheBoxIsNeverNarrowerThanItsTitle) {
    for (const QString title : {QString("缺参数"), QString("公共数据缺少导线型号及其计算参数"), QString("保存")}) {
        SCOPED_TRACE(title.toStdString());
        int width = 0;
        const Observed seen = showMessage("x", Icon::None, Buttons::Ok, [&](QMessageBox* box) {
            // The width has to be read here, while the box is still laid out on the screen, and
            // before the click ends it.
            width = box->width();
            box->buttons().front()->click();
        }, title);
        ASSERT_TRUE(seen.found);
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        // The 80 pixels stand for the icon and the close button beside the title.
        EXPECT_GE(width, QFontMetrics(font).horizontalAdvance(title) + 80);
    }
}

// A window manager draws the title in its own bold title font and sets the window's icon and up to
// three buttons beside it, each a square as wide as the bar is high (half as much again as a line),
// inside borders and padding of about a line on either side. A box shown with the short messages
// of the calculation checks and of the password change is at least that wide, so that its title is
// never cut to "缺…数" or "更…码".
TEST(WidgetDialogs, TheBoxHoldsItsTitleInAWindowManagersTitleBar) {
    struct Case {
        QString title, text;
    };
    const Case cases[] = {
        {"缺少参数", " 缺少 1 号杆 "},
        {"更改密码", "   密码已经修改!   "},
        {"检验", "x"},
        {"公共数据缺少导线型号及其计算参数", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        int width = 0, minimum = 0;
        const Observed seen = showMessage(c.text, Icon::None, Buttons::Ok, [&](QMessageBox* box) {
            width = box->width();
            minimum = box->minimumWidth();
            box->buttons().front()->click();
        }, c.title);
        ASSERT_TRUE(seen.found);
        QFont font = QApplication::font();
        // The larger of the application's font and the system's title font is taken, so the
        // estimate holds whichever of the two sizes the title is drawn in.
        font.setPointSizeF(std::max(font.pointSizeF(), QFontDatabase::systemFont(QFontDatabase::TitleFont).pointSizeF()));
        font.setBold(true);
        const QFontMetrics title(font);
        const int bar = std::max(22, title.height() * 3 / 2);
        // Four squares for the icon and three buttons, and a line's height on either side. A title
        // 100 pixels wide and 20 high needs 100 + 4 * 30 + 2 * 20 = 260.
        const int needed = title.horizontalAdvance(c.title) + 4 * bar + 2 * title.height();
        EXPECT_GE(width, needed);
        EXPECT_GE(minimum, needed);  // the window manager cannot shrink it below that either
    }
}

TEST(WidgetDialogs, MapsIcons) {
    const struct {
        Icon icon;
        QMessageBox::Icon qt;
    } cases[] = {{Icon::None, QMessageBox::NoIcon},
                 {Icon::Critical, QMessageBox::Critical},
                 {Icon::Question, QMessageBox::Question},
                 {Icon::Warning, QMessageBox::Warning},
                 {Icon::Information, QMessageBox::Information}};
    for (const auto& c : cases) {
        const Observed seen =
            showMessage("x", c.icon, Buttons::Ok, [](QMessageBox* box) { box->buttons().front()->click(); });
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.icon, c.qt);
    }
}

// Opens one box per button and one more that is closed without a button, for every button set.
// Yes/No closes as No, and Abort/Retry/Ignore closes as Cancel although it shows no such button,
// so callers must be ready for that answer.
TEST(WidgetDialogs, EachButtonGivesItsAnswerAndTheCloseBoxItsOwn) {
    const struct {
        Buttons buttons;
        QStringList texts;
        std::vector<Answer> answers;  // in the order of texts
        Answer closed;
    } cases[] = {
        {Buttons::Ok, {"确定"}, {Answer::Ok}, Answer::Ok},
        {Buttons::OkCancel, {"确定", "取消"}, {Answer::Ok, Answer::Cancel}, Answer::Cancel},
        {Buttons::YesNo, {"是(&Y)", "否(&N)"}, {Answer::Yes, Answer::No}, Answer::No},
        {Buttons::YesNoCancel,
         {"是(&Y)", "否(&N)", "取消"},
         {Answer::Yes, Answer::No, Answer::Cancel},
         Answer::Cancel},
        {Buttons::RetryCancel, {"重试(&R)", "取消"}, {Answer::Retry, Answer::Cancel}, Answer::Cancel},
        {Buttons::AbortRetryIgnore,
         {"中止(&A)", "重试(&R)", "忽略(&I)"},
         {Answer::Abort, Answer::Retry, Answer::Ignore},
         Answer::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.join(' ').toStdString());
        for (qsizetype i = 0; i < c.texts.size(); ++i) {
            const QString wanted = c.texts[i];
            const Observed seen = showMessage("x", Icon::Question, c.buttons, [&](QMessageBox* box) {
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == wanted) button->click();
            });
            ASSERT_TRUE(seen.found);
            // Sorted copies are compared, because only the set of buttons counts here, not the
            // order in which Qt lists them.
            QStringList shown = seen.buttonTexts;
            QStringList expected = c.texts;
            shown.sort();
            expected.sort();
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(seen.answer, c.answers[i]) << wanted.toStdString();
        }
        const Observed closed = showMessage("x", Icon::None, c.buttons, [](QMessageBox* box) {
            // The box is the context object of both timers, so Qt drops a timer still pending when
            // the box is destroyed. For Yes/No the fallback click would answer Yes instead of No,
            // so a refused close shows up in the check below.
            QTimer::singleShot(0, box, [box] { box->close(); });
            // A box that refuses the close box would stay open: its first button ends it.
            QTimer::singleShot(200, box, [box] { box->buttons().front()->click(); });
        });
        ASSERT_TRUE(closed.found);
        EXPECT_EQ(closed.answer, c.closed);
    }
}

// Runs `act` on the modal file dialog once it shows.
void onFileDialog(const std::function<void(QFileDialog*)>& act) {
    // Call this before opening the dialog, since opening it blocks. The function is kept on the
    // heap because the timers fire after onFileDialog has returned.
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [poll, act](int triesLeft) {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            act(dialog);
            return;
        }
        // 500 tries 10 ms apart give the dialog about 5 s to appear. After that `act` is never
        // run, so callers notice only through the values it would have set.
        if (triesLeft > 0) QTimer::singleShot(10, [poll, triesLeft] { (*poll)(triesLeft - 1); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(500); });
}

TEST(WidgetDialogs, FileDialogsAskAsRequested) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        kesta::ui::FileRequest::Kind kind;
        bool mustExist, confirmOverwrite;
        QFileDialog::AcceptMode acceptMode;
        QFileDialog::FileMode fileMode;
        bool confirms;
    } cases[] = {
        {kesta::ui::FileRequest::Kind::Open, true, false, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, false},
        {kesta::ui::FileRequest::Kind::Save, false, true, QFileDialog::AcceptSave, QFileDialog::AnyFile, true},
        {kesta::ui::FileRequest::Kind::Save, false, false, QFileDialog::AcceptSave, QFileDialog::AnyFile, false},
    };
    for (const auto& c : cases) {
        kesta::ui::FileRequest request;
        request.kind = c.kind;
        request.title = "打开计算数据文件";
        request.filter = "计算数据文件( *.qzd )|*.qzd";
        request.mustExist = c.mustExist;
        request.confirmOverwrite = c.confirmOverwrite;
        kesta::ui::WidgetDialogs dialogs;
        bool seen = false;
        onFileDialog([&](QFileDialog* dialog) {
            seen = true;
            EXPECT_EQ(dialog->windowTitle(), "打开计算数据文件");
            EXPECT_EQ(dialog->acceptMode(), c.acceptMode);
            EXPECT_EQ(dialog->fileMode(), c.fileMode);
            EXPECT_EQ(dialog->nameFilters(), QStringList{"计算数据文件( *.qzd ) (*.qzd *.QZD)"});
            // Qt's option is the negative one: it is set when an existing file is to be replaced
            // without asking, hence the inverted comparison.
            EXPECT_EQ(dialog->testOption(QFileDialog::DontConfirmOverwrite), !c.confirms);
            dialog->reject();
        });
        EXPECT_EQ(dialogs.file(nullptr, request), std::nullopt);
        EXPECT_TRUE(seen);
    }

    // A chosen name comes back whole.
    const QString path = dir.path() + "/新 文件.qzd";
    kesta::ui::FileRequest request;
    request.kind = kesta::ui::FileRequest::Kind::Save;
    request.fileName = path;
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so going
    // through the base class still runs the file dialog's own version.
    onFileDialog([](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    EXPECT_EQ(kesta::ui::WidgetDialogs().file(nullptr, request), std::optional<QString>(path));
}

TEST(FileDialogs, StartInTheRequestsFolderElseTheLastDocumentsElseTheDocumentsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // "gone" is deliberately never created: a remembered folder that no longer exists must be
    // passed over in favour of the documents folder.
    const QString own = dir.filePath("own"), last = dir.filePath("last"), gone = dir.filePath("gone");
    ASSERT_TRUE(QDir().mkpath(own) && QDir().mkpath(last));
    // The tests' home is a fresh folder: its documents folder is "Documents" in it.
    const QString documents = QDir::homePath() + "/Documents";
    const struct {
        const char* name;
        QString startFolder, lastDocumentFolder;
        bool documentsExist;
        QString expected;
    } cases[] = {
        {"the request's own", own, last, true, own},
        {"the last document's", "", last, true, last},
        {"the last document's is gone", "", gone, true, documents},
        {"no last document", "", "", true, documents},
        {"no documents folder", "", "", false, QDir::homePath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.documentsExist) ASSERT_TRUE(QDir().mkpath(documents));
        else QDir(documents).removeRecursively();
        // This setting outlives the request, so each row sets it, even to an empty string, lest
        // the folder of the row before decide the result.
        kesta::ui::setLastDocumentFolder(c.lastDocumentFolder);
        kesta::ui::FileRequest request;
        request.startFolder = c.startFolder;
        EXPECT_EQ(kesta::ui::startFolderOf(request), c.expected);
        // The real dialog starts there, not in the working directory.
        kesta::ui::WidgetDialogs dialogs;
        QString shown;
        onFileDialog([&](QFileDialog* dialog) {
            shown = dialog->directory().absolutePath();
            dialog->reject();
        });
        dialogs.file(nullptr, request);
        EXPECT_EQ(shown, QDir(c.expected).absolutePath());
    }
    // Clears the remembered folder so that it does not reach tests that run later in the same
    // process.
    kesta::ui::setLastDocumentFolder(QString());
}

// The Qt filter has the patterns appended in brackets, which would repeat what many descriptions
// already say. The list must show the description alone, including brackets that belong to it, as
// in the third row.
TEST(FileDialogs, EachFilterShowsItsDescriptionOnce) {
    const struct {
        QString filter;
        QStringList shown;
    } cases[] = {
        {"计算数据文件( *.qzd )|*.QZD", {"计算数据文件( *.qzd )"}},
        {"全部文件|*.*", {"全部文件"}},
        {"数据|*.qzd|文本文件(*.txt)|*.txt", {"数据", "文本文件(*.txt)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        kesta::ui::FileRequest request;
        request.filter = c.filter;
        QStringList items;
        onFileDialog([&](QFileDialog* dialog) {
            if (auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo"))
                for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
            dialog->reject();
        });
        kesta::ui::WidgetDialogs().file(nullptr, request);
        EXPECT_EQ(items, c.shown);
    }
}

TEST(WidgetDialogs, PrinterDialogOffersThePdfFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("线路1-档距表.pdf");
    // Looked up in Qt's own translation context, so the text matches the entry in whatever
    // language is loaded.
    const QString pdfEntry = QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
    QPrinter printer(QPrinter::HighResolution);
    bool seen = false, offered = false;
    QString field;
    // Polls like onFileDialog, which looks for a QFileDialog only and would never find the print
    // dialog.
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [&, poll](int triesLeft) {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (triesLeft > 0) QTimer::singleShot(10, [poll, triesLeft] { (*poll)(triesLeft - 1); });
            return;
        }
        seen = true;
        if (auto* printers = dialog->findChild<QComboBox*>("printers")) {
            const int entry = printers->findText(pdfEntry);
            offered = entry >= 0;
            if (offered) printers->setCurrentIndex(entry);
        }
        // Read after the PDF entry has been selected and before accept() ends the dialog, so this
        // is the name offered to a user who picks that entry.
        if (auto* name = dialog->findChild<QLineEdit*>("filename")) field = name->text();
        dialog->accept();
    };
    QTimer::singleShot(0, [poll] { (*poll)(500); });
    kesta::ui::PrinterRequest request;
    request.orientation = 2;
    request.pdfFileName = pdf;
    // The result comes back in two ways: the orientation as the return value, and the chosen
    // output file in the printer object that was passed in.
    EXPECT_EQ(kesta::ui::WidgetDialogs().printer(nullptr, printer, request), std::optional<int>(2));
    ASSERT_TRUE(seen);
    EXPECT_TRUE(offered);
    EXPECT_EQ(field, pdf);
    EXPECT_EQ(printer.outputFileName(), pdf);
}

}  // namespace
