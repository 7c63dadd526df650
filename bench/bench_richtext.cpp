// Rich text in its stored form: loading and saving a large note with pictures, and the plain text of many
// stored comments (what the notes and diary lists fill their companion columns with); reading a pasted
// spreadsheet as RTF, and showing a note that holds one very large picture. Prints the load of the large
// note against QTextDocument::setHtml of the same content (goal: at most 1.5, as it also decodes the
// pictures).

#include "GoalLine.h"
#include "RichTextImages.h"
#include "RichTextStore.h"
#include "RtfReader.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace
{

constexpr int Pictures = 80;
constexpr int Paragraphs = 2500;
constexpr int Comments = 10000;

QByteArray NoisePng(int side, quint32 seed)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, seed >> 8);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// About 1 MB stored: formatted paragraphs with a picture every so often.
const QByteArray& LargeStoredDocument()
{
    static const QByteArray stored = [] {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        for (int i = 0; i < Paragraphs; ++i) {
            cursor.insertText(QStringLiteral("Paragraph %1 ").arg(i), bold);
            cursor.insertText(
                QStringLiteral("with some ordinary words of a diary entry, repeated so that the text "
                               "part of the note is large; entry %1.")
                    .arg(i),
                QTextCharFormat());
            if (i % (Paragraphs / Pictures) == 0)
                TRichTextImages::InsertImage(cursor, NoisePng(64, quint32(i + 1)));
            cursor.insertBlock();
        }
        return TRichTextStore::Save(document);
    }();
    return stored;
}

// The same content as Qt's HTML with its pictures, for the reference load.
struct THtmlContent {
    QString Html;
    QList<std::pair<QString, QByteArray>> Pictures;
};

const THtmlContent& LargeHtmlContent()
{
    static const THtmlContent content = [] {
        QTextDocument document;
        TRichTextStore::Load(LargeStoredDocument(), document);
        THtmlContent html {document.toHtml(), {}};
        for (const QString& name : TRichTextImages::ImageNames(document))
            html.Pictures.append({name, TRichTextImages::ImageBytes(document, name)});
        return html;
    }();
    return content;
}

void LoadStored(QTextDocument& document)
{
    TRichTextStore::Load(LargeStoredDocument(), document);
}

void LoadHtml(QTextDocument& document)
{
    const THtmlContent& content = LargeHtmlContent();
    document.setHtml(content.Html);
    for (const auto& [name, bytes] : content.Pictures)
        document.addResource(QTextDocument::ImageResource, QUrl(name), bytes);
}

const QList<QByteArray>& StoredComments()
{
    static const QList<QByteArray> comments = [] {
        QList<QByteArray> list;
        for (int i = 0; i < Comments; ++i) {
            QTextDocument document;
            QTextCursor cursor(&document);
            QTextCharFormat italic;
            italic.setFontItalic(true);
            cursor.insertText(QStringLiteral("Call back about order %1").arg(i), italic);
            cursor.insertBlock();
            cursor.insertText(QStringLiteral("Second line of the comment, number %1.").arg(i));
            list.append(TRichTextStore::Save(document));
        }
        return list;
    }();
    return comments;
}

void BM_LoadStored(benchmark::State& state)
{
    for (auto _ : state) {
        QTextDocument document;
        LoadStored(document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * LargeStoredDocument().size());
}
BENCHMARK(BM_LoadStored)->Unit(benchmark::kMillisecond);

void BM_SetHtmlReference(benchmark::State& state)
{
    for (auto _ : state) {
        QTextDocument document;
        LoadHtml(document);
        benchmark::DoNotOptimize(document.characterCount());
    }
}
BENCHMARK(BM_SetHtmlReference)->Unit(benchmark::kMillisecond);

void BM_SaveStored(benchmark::State& state)
{
    QTextDocument document;
    LoadStored(document);
    for (auto _ : state)
        benchmark::DoNotOptimize(TRichTextStore::Save(document));
}
BENCHMARK(BM_SaveStored)->Unit(benchmark::kMillisecond);

void BM_PlainTextOfComments(benchmark::State& state)
{
    const QList<QByteArray>& comments = StoredComments();
    for (auto _ : state) {
        for (const QByteArray& comment : comments) {
            QString text;
            TRichTextStore::PlainText(comment, text);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * comments.size());
}
BENCHMARK(BM_PlainTextOfComments)->Unit(benchmark::kMillisecond);

// A spreadsheet's rows as word processors paste them: three cells a row.
QByteArray RtfTable(int rows)
{
    QByteArray rtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\n");
    for (int row = 0; row < rows; ++row) {
        rtf += "\\trowd\\cellx2000\\cellx4000\\cellx6000\n";
        rtf += "\\intbl Row " + QByteArray::number(row) + "\\cell\\intbl " + QByteArray::number(row * 7)
            + "\\cell\\intbl text\\cell\\row\n";
    }
    rtf += "}";
    return rtf;
}

void BM_ReadRtfTable(benchmark::State& state)
{
    const QByteArray rtf = RtfTable(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument document;
        QTextCursor cursor(&document);
        TRtfReader::Insert(rtf, cursor);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.counters["rows/s"]
        = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadRtfTable)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A 5000 x 5000 picture of one colour: a few kilobytes stored, 100 MB decoded.
void BM_ShowLargePicture(benchmark::State& state)
{
    QImage image(5000, 5000, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QTextDocument source;
    QTextCursor cursor(&source);
    TRichTextImages::InsertImage(cursor, png, QSizeF(400, 400));
    const QByteArray stored = TRichTextStore::Save(source);
    QImage canvas(800, 800, QImage::Format_RGB32);
    for (auto _ : state) {
        QTextDocument document;
        TRichTextStore::Load(stored, document);
        for (int paint = 0; paint < 10; ++paint) {
            QPainter painter(&canvas);
            document.drawContents(&painter);
        }
    }
}
BENCHMARK(BM_ShowLargePicture)->Unit(benchmark::kMillisecond);

// Best time of a few runs, in milliseconds.
template <typename Work> double BestMilliseconds(Work work)
{
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

void PrintRatios()
{
    const double ours = BestMilliseconds([] {
        QTextDocument document;
        LoadStored(document);
    });
    const double reference = BestMilliseconds([] {
        QTextDocument document;
        LoadHtml(document);
    });
    std::printf("Stored rich text, %.2f MB with %d pictures\n", LargeStoredDocument().size() / 1e6, Pictures);
    std::printf(
        "  load: stored form %.1f ms, QTextDocument::setHtml of the same content %.1f ms\n", ours, reference);
    // The stored form is Qt's HTML with its pictures beside it; its load also checks the tables and
    // decodes the pictures at their shown size, which the reference leaves for the first paint.
    PrintGoal("Rich text load of the stored form against QTextDocument::setHtml", ours / reference, 1.5);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
