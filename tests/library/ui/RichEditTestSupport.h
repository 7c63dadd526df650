#pragma once

#include "DataSet.h"
#include "richtext/qrDBRichViewEdit.h"
#include "richtext/qrRichEditPrompts.h"

#include <QString>
#include <QStringList>
#include <QTextCharFormat>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace morvallin::test
{

// Answers the rich-text frame's questions by script and records its messages.
class TScriptedPrompts final : public IqrRichEditPrompts
{
public:
    void ShowWarning(QWidget*, const QString& text) override { Warnings << text; }
    void ShowInformation(QWidget*, const QString& text) override { Informations << text; }
    QString OpenFileName(QWidget*, const QString& filter) override
    {
        Filters << filter;
        return NextFile;
    }
    std::optional<QColor> ChooseColour(QWidget*, const QColor&) override { return NextColour; }
    std::optional<QFont> ChooseFont(QWidget*, const QFont&) override { return NextFont; }
    std::optional<QSize> ChooseTableSize(QWidget*) override { return NextTableSize; }
    bool PrinterInstalled() const override { return Printer; }
    void PageSetup(QWidget*) override { ++PageSetups; }
    void Print(QWidget*, const QTextDocument&) override { ++Prints; }
    void PrintPreview(QWidget*, const QTextDocument&) override { ++Previews; }

    QStringList Warnings;
    QStringList Informations;
    QStringList Filters;
    QString NextFile;
    std::optional<QColor> NextColour;
    std::optional<QFont> NextFont;
    std::optional<QSize> NextTableSize;
    bool Printer = false;
    int PageSetups = 0;
    int Prints = 0;
    int Previews = 0;
};

// A shown rich-text control in advanced mode, its frame answering through scripted prompts, with the
// focus in its editor.
class RichEditFixture : public ::testing::Test
{
protected:
    void SetUp() override;

    void Run(const char* action);
    QAction* Command(const char* action);
    void TypeAndSelect(const QString& text);
    QTextCharFormat FormatAt(int position);

    TScriptedPrompts prompts_;
    TqrDBRichViewEdit control_;
    TqrDBRichViewEditFrame* frame_ = nullptr;
    TqrDBRichViewEditor* editor_ = nullptr;
};

// An open in-memory data set of notes: C_Content (rich, blob), C_ContentPlainText (memo),
// C_ContentBrief (text of 20) and C_Attachments (memo), with the given rows of rich content.
std::unique_ptr<TDataSet> NotesDataSet(const QList<QByteArray>& contents = {});

// A blue picture of the size as PNG bytes.
QByteArray Png(int width, int height);

// Stored rich text holding the plain text.
QByteArray StoredText(const QString& text);

} // namespace morvallin::test

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
