#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

#include <optional>

class QTextDocument;
class QWidget;

// The questions and messages of the rich-text editor frame: message boxes, common dialogs, the "New
// Table" window and printing. The program shows real dialogs (TqrRichEditDialogs); tests answer by script.
class IqrRichEditPrompts
{
public:
    virtual ~IqrRichEditPrompts() = default;

    virtual void ShowWarning(QWidget* parent, const QString& text) = 0;
    virtual void ShowInformation(QWidget* parent, const QString& text) = 0;
    // A file to open; filter in the "Description|*.a;*.b|..." form of the message tables. Empty: cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& filter) = 0;
    virtual std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) = 0;
    virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) = 0;
    // Columns (width) and rows (height) of a table to insert; none when cancelled.
    virtual std::optional<QSize> ChooseTableSize(QWidget* parent) = 0;
    virtual bool PrinterInstalled() const = 0;
    virtual void PageSetup(QWidget* parent) = 0;
    virtual void Print(QWidget* parent, const QTextDocument& document) = 0;
    virtual void PrintPreview(QWidget* parent, const QTextDocument& document) = 0;
};

// The real dialogs. Page setup and printing share one printer for the whole program.
class TqrRichEditDialogs final : public IqrRichEditPrompts
{
public:
    static TqrRichEditDialogs* GetInstance();

    void ShowWarning(QWidget* parent, const QString& text) override;
    void ShowInformation(QWidget* parent, const QString& text) override;
    QString OpenFileName(QWidget* parent, const QString& filter) override;
    std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial) override;
    std::optional<QSize> ChooseTableSize(QWidget* parent) override;
    bool PrinterInstalled() const override;
    void PageSetup(QWidget* parent) override;
    void Print(QWidget* parent, const QTextDocument& document) override;
    void PrintPreview(QWidget* parent, const QTextDocument& document) override;
};
