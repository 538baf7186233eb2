// norvalis-icons PICTURE.svg FOLDER SIZE...: draws the picture as square PNG
// icons of each SIZE, into FOLDER/SIZExSIZE/apps/ under the picture's own
// name (the hicolor theme's layout). The build runs it on the program's
// icon, so the desktop's small icons are always the SVG's.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs("uso: norvalis-icons IMMAGINE.svg CARTELLA LATO...\n", stderr);
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "norvalis-icons: immagine non valida: %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString name = QFileInfo(args[1]).completeBaseName() + QStringLiteral(".png");
    for (const QString& side : args.mid(3)) {
        bool ok = false;
        const int n = side.toInt(&ok);
        if (!ok || n <= 0) {
            std::fprintf(stderr, "norvalis-icons: lato non valido: %s\n", qPrintable(side));
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(n);
        QImage icon(n, n, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(0, 0, n, n));
        painter.end();
        if (!QDir().mkpath(folder) || !icon.save(folder + QLatin1Char('/') + name, "PNG")) {
            std::fprintf(stderr, "norvalis-icons: impossibile scrivere %s/%s\n", qPrintable(folder), qPrintable(name));
            return 1;
        }
    }
    return 0;
}
