// RTF as other programs put it on the clipboard or in files: read into a document, written back and read
// again, and the document kept in the stored form and loaded from it.
#include "RichTextStore.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Documents need fonts, so a windowless application runs for the whole session.
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    static const bool platformChosen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    (void)platformChosen;

    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    QTextCursor cursor(&document);
    TRtfReader::Insert(rtf, cursor);

    QTextDocument again;
    QTextCursor againCursor(&again);
    TRtfReader::Insert(TRtfWriter::Write(document), againCursor);

    QTextDocument loaded;
    TRichTextStore::Load(TRichTextStore::Save(document), loaded);
    return 0;
}
