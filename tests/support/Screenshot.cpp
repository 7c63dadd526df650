/*
 * Grabs a widget into an image, turns away one that is hidden, empty or of a single colour, and
 * saves the rest as a file; the first check that fails decides the message.
 */
#include "Screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace morvallin::test
{

namespace
{

bool IsFlat(const QImage& image)
{
    // Needs an image of at least one pixel; SavedScreenshot turns empty ones away before it asks.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace

::testing::AssertionResult SavedScreenshot(QWidget& widget, const QString& name)
{
    const QString what = widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                                       : widget.objectName();
    if (!widget.isVisible())
        return ::testing::AssertionFailure() << what.toStdString() << " is not shown";
    const QImage image = widget.grab().toImage();
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return ::testing::AssertionFailure() << what.toStdString() << " has no size";
    if (IsFlat(image))
        return ::testing::AssertionFailure() << what.toStdString() << " shows one flat colour";
    // The test program's home lies inside the build folder, which is all a test run may write.
    const QString path = QDir(QDir::homePath() + QStringLiteral("/screenshots")).filePath(name);
    // The folder is taken from the full path, so a name such as "dialogs/about.png" gets its
    // subfolder made too.
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path))
        return ::testing::AssertionFailure() << path.toStdString() << " cannot be written";
    return ::testing::AssertionSuccess();
}

} // namespace morvallin::test
