#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QTextCursor;
class QTextDocument;

// A picture lives in a document twice: its encoded bytes (PNG, JPEG, ...), so that it is saved exactly as
// it was inserted, and the image decoded once at its shown size, which layout and painting use. Its name is
// a digest of its bytes: equal pictures share one resource and saving a document twice gives the same bytes.
class TRichTextImages
{
public:
    // The pixels decoded for all pictures of one document together, counted at each picture's own size
    // (decoding reads all of it, whatever size it is shown at): pictures past it, in the order the text
    // shows them, are not decoded. A small value of many large pictures could otherwise take gigabytes
    // and minutes to show.
    static constexpr qint64 MaxDocumentPixels = 40'000'000;

    // Adds the picture's bytes to the document's resources and returns its name; empty when the bytes are
    // not a picture that can be shown. FitToShownSizes decodes it.
    static QString AddImage(QTextDocument& document, const QByteArray& encoded);
    // Inserts the picture at the cursor, aligned to the baseline; size in pixels, or the picture's own size
    // when empty. False, and nothing inserted, when the bytes are not a picture.
    static bool InsertImage(QTextCursor& cursor, const QByteArray& encoded, QSizeF size = {});
    // Adds a stored picture under its stored name. Its bytes are kept for saving even when they cannot be
    // shown (not a picture, or past the pixel limit); such a picture shows as an empty box.
    static void AddStoredImage(QTextDocument& document, const QString& name, const QByteArray& encoded);
    // Decodes each picture at the largest size the text shows it, when that differs from the image kept,
    // within the document's pixels; called after pictures were added or resized.
    static void FitToShownSizes(QTextDocument& document);
    // Names of the picture resources the content refers to, sorted, each once.
    static QStringList ImageNames(const QTextDocument& document);
    // Encoded bytes of a named picture: the bytes it was added with, or PNG for a picture the document holds
    // decoded; empty when the document has no such picture.
    static QByteArray ImageBytes(const QTextDocument& document, const QString& name);
    // True when the name is one given by AddImage (outside names never reach files or the network).
    static bool IsImageName(const QString& name);
    // Takes out every picture whose name is not among names: laying the text out would read a picture
    // named by a path or an address from there.
    static void RemoveImagesOtherThan(QTextDocument& document, const QStringList& names);
};
