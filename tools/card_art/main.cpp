// Writes the card faces, the card back and the application icon as PNG files:
//   dovrinel_card_art <assets-folder> [--scale N]
// into <assets-folder>/cards and <assets-folder>/icons.

#include "art_style.h"
#include "back_painter.h"
#include "face_painter.h"
#include "icon_painter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using dovrinel::art::kCardHeight;
using dovrinel::art::kCardWidth;

// Qt maps PNG quality 0 to the strongest zlib compression; the pixels are the same either way.
constexpr int kPngQuality = 0;

// Paints into a new transparent image by calling `paint` once, before returning, so a callback may
// capture its caller's locals by reference.
QImage render(int width, int height, const std::function<void(QPainter&)>& paint)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; clearing it also leaves the area outside the
    // rounded corners transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    paint(painter);
    // The painter must let go of the image before it is handed out.
    painter.end();
    return image;
}

bool save(const QImage& image, const QString& path)
{
    // PNG stores colour that is not multiplied by alpha, hence the conversion from the format used
    // for painting.
    if (image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG", kPngQuality)) {
        std::printf("%s (%dx%d)\n", qPrintable(path), image.width(), image.height());
        return true;
    }
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
}

// At a scale of 2, a card of 185 by 287 units becomes 370 by 574 pixels.
QImage renderCard(int scale, const std::function<void(QPainter&)>& paint)
{
    const int width = static_cast<int>(std::lround(kCardWidth * scale));
    const int height = static_cast<int>(std::lround(kCardHeight * scale));
    return render(width, height, [&](QPainter& painter) {
        // Scaling by the rounded pixel size, rather than by `scale`, makes the card fill the image
        // exactly even if rounding moved an edge.
        painter.scale(static_cast<qreal>(width) / kCardWidth, static_cast<qreal>(height) / kCardHeight);
        paint(painter);
    });
}

} // namespace

int main(int argc, char* argv[])
{
    // The art needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads the platform variable while this object is constructed, so it has to be set
    // earlier. Fonts also need the application to exist before anything is painted.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Paints the card images and the application icon."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("assets"),
                                 QStringLiteral("The assets folder; writes its cards/ and icons/."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Pixels per card unit (a card is 185 x 287 units)."),
                                         QStringLiteral("N"), QStringLiteral("2"));
    parser.addOption(scaleOption);
    // Prints the help or an error for an unknown option and ends the program itself in those
    // cases.
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    bool scaleOk = false;
    const int scale = parser.value(scaleOption).toInt(&scaleOk);
    // toInt clears the flag for text such as "2x". The upper limit of 8 keeps a card at 1480 by
    // 2296 pixels.
    if (positional.size() != 1 || !scaleOk || scale < 1 || scale > 8) {
        std::fprintf(stderr, "usage: dovrinel_card_art <assets-folder> [--scale N], N from 1 to 8\n");
        return 2;
    }

    const QDir assets(positional.first());
    // mkpath also creates missing parent folders and succeeds when the folder already exists, so
    // the tool can be run again over its own output.
    if (!assets.mkpath(QStringLiteral("cards")) || !assets.mkpath(QStringLiteral("icons"))) {
        std::fprintf(stderr, "could not create the output folders under %s\n", qPrintable(assets.path()));
        return 1;
    }

    // Gathered with &= rather than &&, so one failed file does not stop the others from being
    // written; the exit code still reports it.
    bool ok = true;
    for (int value = 1; value <= 12; ++value) {
        const QImage face = renderCard(scale, [value](QPainter& p) { dovrinel::art::paintFace(p, value); });
        ok &= save(face, assets.filePath(QStringLiteral("cards/dovrinel_card_%1.png").arg(value)));
    }
    ok &= save(renderCard(scale, [](QPainter& p) { dovrinel::art::paintBack(p); }),
               assets.filePath(QStringLiteral("cards/dovrinel_card_back.png")));

    // The desktop's icon theme and the window icon take one image per size.
    for (const int size : {512, 256, 128, 64, 48, 32, 16}) {
        // Each size is painted afresh from the vector shapes instead of being scaled down from the
        // largest.
        const QImage icon = render(size, size, [size](QPainter& p) { dovrinel::art::paintIcon(p, size); });
        // The 512 image takes the plain name; the others carry their size, such as
        // dovrinel_48.png.
        const QString name = size == 512 ? QStringLiteral("icons/dovrinel.png")
                                         : QStringLiteral("icons/dovrinel_%1.png").arg(size);
        ok &= save(icon, assets.filePath(name));
    }
    return ok ? 0 : 1;
}
