#pragma once

#include "records/InfoObjectBase.h"
#include "records/InfoObjectMapperBase.h"
#include "secrets/StickyNoteSettings.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

struct TFontSetting;

// A plain-text note that can stand on the desktop as a small window of its own, with its font,
// colours, window bounds and display settings. The window's position belongs to the desktop window,
// which stores it apart from the rest of the row.
class TStickyNote : public TInfoObject
{
public:
    // The size of a text drawn in a font without word wrap, from the windowing layer.
    using TTextMeasurer = std::function<QSize(const QString& text, const QFont& font)>;
    static void SetTextMeasurer(TTextMeasurer measurer);

    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    QString GetContent() const;
    void SetContent(const QString& value);
    bool GetShowOnDesktop() const;
    void SetShowOnDesktop(bool value);
    QColor GetBackColor() const;
    void SetBackColor(const QColor& value);
    // The window's bounds in screen pixels.
    QRect GetFormBounds() const;
    void SetFormBounds(const QRect& bounds);
    // The font the seven font columns describe, with its colour; the charset has no counterpart here.
    void AssignToFont(TFontSetting& font) const;
    // Stores a font and its colour in the seven font columns.
    void AssignFromFont(const TFontSetting& font);
    // The settings, read from C_Settings on first use.
    TStickyNoteSettings& GetSettings();

    // The first line of the trimmed content.
    QString GetName() const override;
    // The whole content, not only its first line, follows "Copy of ".
    void SetNameAsCopy() override;
    // 20 x 20 for an empty content; else the measured text plus 8 pixels each way, at least 20.
    QSize ComputeAutoSize() const;
    bool IsAutoSized() const;
    // With true the window takes the size of its text; false changes nothing.
    void SetAutoSized(bool value);
    void FitSizeToContent();
    bool WasAutoSizedAsLoaded() const { return autoSizedAsLoaded_; }

    bool GetModified() const override;
    void SetModified(bool value) override;
    void PrepareData() override;

protected:
    ~TStickyNote() override = default;
    void InitNewRecord() override;
    void RowChanged() override;
    void Initialize() override;

private:
    void SettingsChanged();
    bool SettingsModified();

    std::unique_ptr<TStickyNoteSettings> settings_;
    bool autoSizedAsLoaded_ = false;
};

// Stores a desktop note's window bounds apart from the rest of its row; an update keeps the stored
// position and, unless the note sizes itself to its text, the stored size.
class TStickyNoteMapper : public TInfoObjectMapper
{
public:
    // The four bounds columns of the note's row, nothing else (no notification).
    void SaveWindowBounds(int id, const QRect& bounds);
    // The same through the mapper of the registered note class.
    static void StoreWindowBounds(int id, const QRect& bounds);

protected:
    void DoUpdate(TDomainObject& object) override;
};

// Reads of T_StickyNote.
class TStickyNoteGateway
{
public:
    // The bounds of the row; all 0 without such a row.
    static QRect GetWindowBounds(int id);
    // The notes outside the recycle bin that stand on the desktop.
    static IDataSetSourcePtr FindOnDesktop(TQueryKind kind);
};

class TStickyNoteUtils
{
public:
    // "Opaque" for 0 and less, else "<percent>% Transparent", in the current language.
    static QString GetTransparencyText(int percent);
};

void RegisterStickyNoteClass();
