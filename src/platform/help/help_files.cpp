/*
 * Renders a widget to PNG bytes in memory and sends them, like other bytes, through
 * writeWholeFile, handing its error text back in why.
 */
#include "platform/help/help_files.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <string>
#include <string_view>

#include "platform/files/whole_file.h"

namespace kesta::help {

bool writeHelpFile(const QString& file, const QByteArray& bytes, QString* why) {
    std::string error;
    if (files::writeWholeFile(QFile::encodeName(file).toStdString(),
                              std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &error))
        return true;
    if (why) *why = QString::fromLocal8Bit(error);
    return false;
}

bool writeHelpPicture(QWidget* widget, const QString& file, QString* why) {
    QImage image(widget->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before the widget is drawn over it.
    image.fill(widget->palette().color(widget->backgroundRole()));
    {
        // The inner scope ends the painter before the image is read for encoding.
        QPainter p(&image);
        widget->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        if (why) *why = QStringLiteral("cannot encode the picture");
        return false;
    }
    return writeHelpFile(file, png, why);
}

}  // namespace kesta::help
