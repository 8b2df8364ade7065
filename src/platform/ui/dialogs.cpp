#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTranslator>
#include <algorithm>

namespace kesta::ui {

namespace {

std::unique_ptr<Dialogs>& installedDialogs() {
    static std::unique_ptr<Dialogs> installed;
    return installed;
}

QString& lastDocumentFolder() {
    static QString folder;
    return folder;
}

QPageLayout::Orientation toPageOrientation(int orientation) {
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The room a window manager's title bar takes for a title, so that a box of a fixed width keeps
// its whole title. A window manager draws the title in a font of its own, seldom smaller than the
// desktop's title font or the program's font: the title-bar font is the largest of them, bold.
// Beside the title stand the window's icon and its buttons (minimise, maximise, close):
// TitleBarButtons squares as wide as the bar is high (half as much again as a line of the title,
// never less than TitleBarButtonMinimum pixels); the frame's borders and the padding around the
// title take a line's height on either side, and one more average letter keeps the title's last
// letter clear of the ellipsis that a window manager puts in a little early.
constexpr int TitleBarButtons = 4;
constexpr int TitleBarButtonMinimum = 22;

QFont titleBarFont() {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    const QFont system = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    const QFont application = QApplication::font();
    if (system.pointSizeF() > font.pointSizeF()) font.setPointSizeF(system.pointSizeF());
    if (application.pointSizeF() > font.pointSizeF()) font.setPointSizeF(application.pointSizeF());
    font.setBold(true);
    return font;
}

int titleBarWidth(const QString& title) {
    const QFontMetrics metrics(titleBarFont());
    const int line = metrics.height();
    const int button = std::max(TitleBarButtonMinimum, line * 3 / 2);
    return metrics.horizontalAdvance(title) + metrics.averageCharWidth() + TitleBarButtons * button + 2 * line;
}

// A message box whose close box gives no button at all where the box has no button that
// stands for "cancel" (abort, retry, ignore): the caller then reads Cancel.
// It is never narrower than its title needs in a window manager's title bar (titleBarWidth), so
// that a short message keeps its whole title readable.
class KestaMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool closeWithoutButton = false;

protected:
    bool event(QEvent* event) override {
        // The box sizes itself to its text when it is shown, on every new layout and when its
        // style or font changes.
        const bool result = QMessageBox::event(event);
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::ApplicationFontChange: widenToTitle(); break;
        default: break;
        }
        return result;
    }
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        widenToTitle();
    }
    void widenToTitle() {
        const int needed = titleBarWidth(windowTitle());
        if (width() < needed || minimumWidth() < needed) setFixedWidth(std::max(width(), needed));
    }

    void closeEvent(QCloseEvent* event) override {
        if (closeWithoutButton) {
            QDialog::closeEvent(event);  // rejects: clickedButton() stays null
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

struct ButtonEntry {
    const char* text;
    QMessageBox::ButtonRole role;
    Answer answer;
};

std::vector<ButtonEntry> buttonsOf(Buttons buttons) {
    using R = QMessageBox::ButtonRole;
    const ButtonEntry ok{"确定", R::AcceptRole, Answer::Ok};
    const ButtonEntry cancel{"取消", R::RejectRole, Answer::Cancel};
    const ButtonEntry yes{"是(&Y)", R::YesRole, Answer::Yes};
    const ButtonEntry no{"否(&N)", R::NoRole, Answer::No};
    switch (buttons) {
    case Buttons::Ok: return {ok};
    case Buttons::OkCancel: return {ok, cancel};
    case Buttons::YesNo: return {yes, no};
    case Buttons::YesNoCancel: return {yes, no, cancel};
    case Buttons::RetryCancel: return {{"重试(&R)", R::AcceptRole, Answer::Retry}, cancel};
    case Buttons::AbortRetryIgnore:
        // One role for all three keeps them in this order in every button layout.
        return {{"中止(&A)", R::ActionRole, Answer::Abort},
                {"重试(&R)", R::ActionRole, Answer::Retry},
                {"忽略(&I)", R::ActionRole, Answer::Ignore}};
    }
    return {ok};
}

// The answer of the close box (and of Escape), where the box has a button for it.
std::optional<Answer> closeAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel: return Answer::Cancel;
    case Buttons::AbortRetryIgnore: return std::nullopt;
    }
    return std::nullopt;
}

QMessageBox::Icon toQtIcon(Icon icon) {
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

Answer firstButton(Buttons buttons) { return buttonsOf(buttons).front().answer; }

}  // namespace

Dialogs& Dialogs::current() {
    static WidgetDialogs real;
    auto& installed = installedDialogs();
    return installed ? *installed : static_cast<Dialogs&>(real);
}

void Dialogs::install(std::unique_ptr<Dialogs> dialogs) { installedDialogs() = std::move(dialogs); }

Answer msgBox(QWidget* parent, const QString& text, Icon icon, Buttons buttons, const QString& title) {
    return Dialogs::current().message(parent, title.isEmpty() ? QStringLiteral("KESTA") : title, text,
                                      icon, buttons);
}

void setLastDocumentFolder(const QString& folder) { lastDocumentFolder() = folder; }

QString startFolderOf(const FileRequest& request) {
    if (!request.startFolder.isEmpty()) return request.startFolder;
    const QString& last = lastDocumentFolder();
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

bool installQtTranslations() {
    static QTranslator* translator = nullptr;
    if (translator) return true;
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
    return true;
}

QString toQtFilter(const QString& filter) {
    if (filter.isEmpty()) return QString();
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Pairs of description and patterns; a description without patterns is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QStringList patterns;
        for (const QString& raw : parts[i + 1].split(QLatin1Char(';'))) {
            const QString pattern = raw.trimmed();
            if (pattern.isEmpty()) continue;
            for (const QString& form : {pattern.toLower(), pattern.toUpper()})
                if (!patterns.contains(form)) patterns << form;
        }
        if (patterns.isEmpty()) continue;
        entries << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

Answer WidgetDialogs::message(QWidget* parent, const QString& title, const QString& text, Icon icon,
                              Buttons buttons) {
    KestaMessageBox box(parent);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(toQtIcon(icon));

    const std::vector<ButtonEntry> entries = buttonsOf(buttons);
    const std::optional<Answer> onClose = closeAnswer(buttons);
    std::vector<std::pair<QAbstractButton*, Answer>> added;
    for (const ButtonEntry& entry : entries) {
        QPushButton* button = box.addButton(QString::fromUtf8(entry.text), entry.role);
        added.emplace_back(button, entry.answer);
        if (onClose && *onClose == entry.answer) box.setEscapeButton(button);
    }
    box.setDefaultButton(static_cast<QPushButton*>(added.front().first));
    box.closeWithoutButton = !onClose.has_value();

    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, answer] : added)
        if (button == clicked) return answer;
    return onClose.value_or(Answer::Cancel);
}

std::optional<QString> WidgetDialogs::file(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const bool save = request.kind == FileRequest::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && request.confirmOverwrite));
    const QString filter = toQtFilter(request.filter);
    if (!filter.isEmpty()) dialog.setNameFilter(filter);
    // The descriptions carry their patterns where they show them ("计算数据文件( *.qzd )"): the
    // dialog does not repeat them.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setDirectory(startFolderOf(request));
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    return chosen.front();
}

Answer ScriptedDialogs::message(QWidget*, const QString& title, const QString& text, Icon icon,
                                Buttons buttons) {
    messages.push_back(Shown{title, text, icon, buttons});
    if (!answers.empty()) {
        const Answer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    if (onMessage) {
        const Shown shown = messages.back();  // a copy: the handler may show messages itself
        return onMessage(shown);
    }
    return firstButton(buttons);
}

std::optional<QString> ScriptedDialogs::file(QWidget*, const FileRequest& request) {
    fileRequests.push_back(request);
    if (fileAnswers.empty()) return std::nullopt;
    const bool chosen = fileAnswers.front().has_value();
    const QString answer = fileAnswers.front().value_or(QString());
    fileAnswers.erase(fileAnswers.begin());
    if (!chosen) return std::nullopt;
    return answer;
}

std::optional<int> WidgetDialogs::printer(QWidget* parent, QPrinter& printer, const PrinterRequest& request) {
    printer.setPageOrientation(toPageOrientation(request.orientation));
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Printing to a PDF file is the one entry of a machine without a printer.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The output file of the PDF entry (its button picks another with the file dialog).
    if (!request.pdfFileName.isEmpty())
        if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            field->setText(request.pdfFileName);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

std::optional<int> ScriptedDialogs::printer(QWidget*, QPrinter& printer, const PrinterRequest& request) {
    printerRequests.push_back(request.orientation);
    printerPdfNames.push_back(request.pdfFileName);
    std::optional<int> answer = request.orientation;
    if (!printerAnswers.empty()) {
        answer = printerAnswers.front();
        printerAnswers.erase(printerAnswers.begin());
    }
    if (!answer) return answer;
    printer.setPageOrientation(toPageOrientation(*answer));
    if (!pdfAnswers.empty()) {
        printer.setOutputFileName(pdfAnswers.front());
        pdfAnswers.erase(pdfAnswers.begin());
    }
    return answer;
}

}  // namespace kesta::ui
