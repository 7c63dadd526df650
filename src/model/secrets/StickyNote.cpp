/*
 * Keeps a sticky note's text, colours, font, window bounds and settings in one row, and works out
 * the window size that fits the text. No column says that a note is auto-sized: its size is
 * compared with the computed one, and the answer is remembered so that PrepareData can refit the
 * note after an edit. Settings live in a parsed object that PrepareData writes back to its column.
 * Window bounds also reach the table directly by SQL, so DoUpdate merges the stored bounds first.
 * A measurer must be installed before a note with content is measured.
 */
#include "secrets/StickyNote.h"

#include "Exception.h"
#include "KoDataGatewayBase.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "qrDB.h"
#include "qrFormat.h"
#include "qrMapperRegistry.h"
#include "records/InfoTypeRegistry.h"

#include <QRegularExpression>

#include <algorithm>

namespace
{

const QString contentColumn = QStringLiteral("C_Content");
const QString settingsColumn = QStringLiteral("C_Settings");
// Sides in pixels: text measuring 100 by 10 gives a window of 108 by 20, as the margin is added
// before the minimum applies.
constexpr int minimumSide = 20;
constexpr int sizeMargin = 8;
// Windows font heights count pixels at 96 dots per inch.
constexpr double pixelsPerPoint = 96.0 / 72.0;
// Bits that are combined in C_FontStyle: bold and underlined is 1 + 4 = 5.
enum TFontStyleBit { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
enum TFontPitch { fpDefault = 0, fpFixed = 2 };
constexpr int defaultCharset = 1;
constexpr int defaultPointSize = 9;

// A function-local static, so the callable exists at its first use whatever the order of static
// initialisation. It is empty until SetTextMeasurer is called.
TStickyNote::TTextMeasurer& measurer()
{
    static TStickyNote::TTextMeasurer instance;
    return instance;
}

// Colours are stored as the red byte lowest, then green and blue.
int colorToInt(const QColor& color)
{
    // Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. Alpha is dropped.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// The inverse of colorToInt: 33023 gives back 255, 128 and 0. Bits above the lowest 24 are
// ignored.
QColor intToColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

class TStickyNoteClass : public TDomainClassOf<TStickyNote, TInfoClass>
{
public:
    using TDomainClassOf::TDomainClassOf;
    // A note has no title column, so the content serves as both name and comment.
    QString GetNameFieldName() const override { return contentColumn; }
    QString GetCommentFieldName() const override { return contentColumn; }
    QString GetCommentCaption() const override
    {
        return TKoRSStore::GetInstance()->GetStickyNoteContentFieldDisplayName();
    }
    QUuid GetInfoTypeGUID() const override
    {
        return QUuid::fromString(u"{47B7F892-2151-4845-91AE-DFC602E2250A}");
    }
    int GetImageIndex() const override { return 45; }
    int GetAllInfosImageIndex() const override { return 45; }
    int GetAllInfosSelectedImageIndex() const override { return 45; }
    QString GetShowShortCut() const override { return QStringLiteral("Ctrl+8"); }
    QString GetNewShortCut() const override { return QStringLiteral("Shift+Ctrl+K"); }
    void GetDefaultViewSetting(TGeneralViewSettingRec& setting) const override
    {
        TInfoClass::GetDefaultViewSetting(setting);
        setting.ShowComment = true;
        setting.DetailsCommentHeightPercent = 50;
    }
};

} // namespace

// The parameter's trailing underscore keeps it from hiding the measurer() function called here.
void TStickyNote::SetTextMeasurer(TTextMeasurer measurer_)
{
    measurer() = std::move(measurer_);
}

const TInfoClass& TStickyNote::ClassType()
{
    static const TStickyNoteClass domainClass(QStringLiteral("TStickyNote"));
    return domainClass;
}

QString TStickyNote::GetContent() const
{
    return FieldByName(contentColumn).AsString();
}

void TStickyNote::SetContent(const QString& value)
{
    FieldByName(contentColumn).SetAsString(value);
}

bool TStickyNote::GetShowOnDesktop() const
{
    return FieldByName(QStringLiteral("C_ShowOnDesktop")).AsBoolean();
}

void TStickyNote::SetShowOnDesktop(bool value)
{
    FieldByName(QStringLiteral("C_ShowOnDesktop")).SetAsBoolean(value);
}

QColor TStickyNote::GetBackColor() const
{
    return intToColor(GetAsInteger(QStringLiteral("C_BackColor")));
}

void TStickyNote::SetBackColor(const QColor& value)
{
    SetAsInteger(QStringLiteral("C_BackColor"), colorToInt(value));
}

QRect TStickyNote::GetFormBounds() const
{
    // The columns hold width and height, not the right and bottom edges, which in QRect lie one
    // pixel short of left + width and top + height.
    return QRect(GetAsInteger(QStringLiteral("C_FormLeft")), GetAsInteger(QStringLiteral("C_FormTop")),
        GetAsInteger(QStringLiteral("C_FormWidth")), GetAsInteger(QStringLiteral("C_FormHeight")));
}

void TStickyNote::SetFormBounds(const QRect& bounds)
{
    SetAsInteger(QStringLiteral("C_FormLeft"), bounds.left());
    SetAsInteger(QStringLiteral("C_FormTop"), bounds.top());
    SetAsInteger(QStringLiteral("C_FormWidth"), bounds.width());
    SetAsInteger(QStringLiteral("C_FormHeight"), bounds.height());
}

TStickyNoteSettings& TStickyNote::GetSettings()
{
    // Parsed at the first request and then kept. Changes made through the returned reference reach
    // the column only in PrepareData.
    if (!settings_)
        settings_ = std::make_unique<TStickyNoteSettings>(FieldByName(settingsColumn).AsString());
    return *settings_;
}

QString TStickyNote::GetName() const
{
    // Trimming comes first so that leading blank lines do not give an empty name: a blank line,
    // "Milk" and "Eggs" gives "Milk".
    const QString content = GetContent().trimmed();
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    const qsizetype end = content.indexOf(lineBreak);
    return end < 0 ? content : content.left(end);
}

void TStickyNote::SetNameAsCopy()
{
    // The name is taken from the content, so the whole content goes through the copy format.
    SetContent(Format(TKoRSStore::GetInstance()->GetCopiedNameFmt(), {GetContent()}));
}

void TStickyNote::AssignToFont(TFontSetting& font) const
{
    // Charset: fonts here pick their glyphs by Unicode, so the column has nothing to set.
    font.Color = intToColor(GetAsInteger(QStringLiteral("C_FontColor")));
    font.Font.setFamily(FieldByName(QStringLiteral("C_FontName")).AsString());
    font.Font.setFixedPitch(GetAsInteger(QStringLiteral("C_FontPitch")) == fpFixed);
    // The size is set after the height and so wins over it; the height serves a row without a size.
    const int pointSize = GetAsInteger(QStringLiteral("C_FontSize"));
    const int height = GetAsInteger(QStringLiteral("C_FontHeight"));
    // A NULL height comes back as NullInteger and must not be negated into a pixel size; such a
    // row without a size gets the default point size.
    if (pointSize > 0)
        font.Font.setPointSize(pointSize);
    else if (height < 0 && height != NullInteger)
        font.Font.setPixelSize(-height);
    else
        font.Font.setPointSize(defaultPointSize);
    const int style = GetAsInteger(QStringLiteral("C_FontStyle"));
    font.Font.setBold(style & fsBold);
    font.Font.setItalic(style & fsItalic);
    font.Font.setUnderline(style & fsUnderline);
    font.Font.setStrikeOut(style & fsStrikeOut);
}

void TStickyNote::AssignFromFont(const TFontSetting& font)
{
    const QFont& qfont = font.Font;
    // A QFont is sized either in points or in pixels and returns -1 for the other, so the missing
    // one is derived. 9 points give 12 pixels, stored as height -12; 16 pixels give 12 points.
    int pointSize = qfont.pointSize();
    if (pointSize <= 0)
        pointSize = qfont.pixelSize() > 0 ? qRound(qfont.pixelSize() / pixelsPerPoint) : defaultPointSize;
    const int pixelSize = qfont.pixelSize() > 0 ? qfont.pixelSize() : qRound(pointSize * pixelsPerPoint);
    SetAsInteger(QStringLiteral("C_FontCharset"), defaultCharset);
    SetAsInteger(QStringLiteral("C_FontColor"), colorToInt(font.Color));
    // Negative, as AssignToFont accepts only a height below zero as a pixel size.
    SetAsInteger(QStringLiteral("C_FontHeight"), -pixelSize);
    FieldByName(QStringLiteral("C_FontName")).SetAsString(qfont.family());
    SetAsInteger(QStringLiteral("C_FontPitch"), qfont.fixedPitch() ? fpFixed : fpDefault);
    SetAsInteger(QStringLiteral("C_FontSize"), pointSize);
    SetAsInteger(QStringLiteral("C_FontStyle"),
        (qfont.bold() ? fsBold : 0) | (qfont.italic() ? fsItalic : 0) | (qfont.underline() ? fsUnderline : 0)
            | (qfont.strikeOut() ? fsStrikeOut : 0));
}

QSize TStickyNote::ComputeAutoSize() const
{
    const QString content = GetContent();
    // Returning early here means that an empty note needs neither a font nor the measurer.
    if (content.isEmpty())
        return {minimumSide, minimumSide};
    // Measuring text needs the windowing layer, which installs the measurer.
    QR_ASSERT(measurer());
    TFontSetting font;
    AssignToFont(font);
    const QSize text = measurer()(content, font.Font);
    return {
        std::max(minimumSide, text.width() + sizeMargin), std::max(minimumSide, text.height() + sizeMargin)};
}

bool TStickyNote::IsAutoSized() const
{
    // A size set by hand that happens to equal the computed one also counts as auto-sized.
    return GetFormBounds().size() == ComputeAutoSize();
}

void TStickyNote::SetAutoSized(bool value)
{
    // False changes nothing: with no flag to clear, a note stops being auto-sized only when its
    // size differs from the computed one.
    if (value)
        FitSizeToContent();
}

void TStickyNote::FitSizeToContent()
{
    const QSize size = ComputeAutoSize();
    SetAsInteger(QStringLiteral("C_FormWidth"), size.width());
    SetAsInteger(QStringLiteral("C_FormHeight"), size.height());
}

bool TStickyNote::GetModified() const
{
    // Edits to the settings object do not touch the row, so the row's own state is not enough. The
    // cast is needed because SettingsModified is not const.
    return TInfoObject::GetModified() || const_cast<TStickyNote*>(this)->SettingsModified();
}

void TStickyNote::SetModified(bool value)
{
    TInfoObject::SetModified(value);
    // Once the record counts as unmodified, its present size becomes the basis for the next refit
    // decision.
    if (!value)
        autoSizedAsLoaded_ = HasRow() && IsAutoSized();
}

bool TStickyNote::SettingsModified()
{
    if (!settings_)
        return false;
    // The stored text is parsed and written out again, so both sides are compared in the form
    // GetXML gives. A difference in letter case alone is no change.
    TStickyNoteSettings stored(FieldByName(settingsColumn).AsString());
    return settings_->GetXML().compare(stored.GetXML(), Qt::CaseInsensitive) != 0;
}

void TStickyNote::PrepareData()
{
    TInfoObject::PrepareData();
    // The flag tells how the note was before the edit; by now the new text may no longer match the
    // old size. A note sized by hand keeps its size. The inherited GetModified is asked on
    // purpose: a change of settings alone does not refit.
    if (TInfoObject::GetModified() && (IsNew() || autoSizedAsLoaded_))
        FitSizeToContent();
    if (SettingsModified()) {
        // With handlers on, this write would run SettingsChanged and reload the settings object
        // from its own output.
        DisableFieldChangeHandlers();
        FieldByName(settingsColumn).SetAsString(settings_->GetXML());
        EnableFieldChangeHandlers();
    }
}

void TStickyNote::InitNewRecord()
{
    TInfoObject::InitNewRecord();
    SetShowOnDesktop(true);
    // With empty content this gives the minimum size whatever the font, which is set only further
    // down. PrepareData fits a new note again before it is saved.
    SetAutoSized(true);
    const TOptions* options = TOptions::GetInstance();
    SetBackColor(options->GetDefaultStickyNoteBackColor());
    AssignFromFont(options->GetDefaultStickyNoteFont());
    SetAsInteger(QStringLiteral("C_FormLeft"), 10);
    SetAsInteger(QStringLiteral("C_FormTop"), 10);
    GetSettings().SetDefaults();
    // Writes the defaults at once, so the settings object and the column agree from the start.
    FieldByName(settingsColumn).SetAsString(GetSettings().GetXML());
}

void TStickyNote::RowChanged()
{
    TInfoObject::RowChanged();
    // Another row may have another size, so the remembered answer is worked out again.
    autoSizedAsLoaded_ = HasRow() && IsAutoSized();
}

void TStickyNote::Initialize()
{
    TInfoObject::Initialize();
    AddFieldChangeHandler(settingsColumn, TFieldChangeHandler(this, &TStickyNote::SettingsChanged));
    autoSizedAsLoaded_ = HasRow() && IsAutoSized();
}

void TStickyNote::SettingsChanged()
{
    // Keeps an already parsed object in step with its column. Without one there is nothing to do,
    // as GetSettings will read the new text.
    if (settings_)
        settings_->LoadFromXML(FieldByName(settingsColumn).AsString());
}

void TStickyNoteMapper::SaveWindowBounds(int id, const QRect& bounds)
{
    // Touches the four bounds columns alone and goes past any loaded note object, whose fields
    // keep the old bounds; DoUpdate allows for that. Each arg call fills the lowest marker left,
    // so their order must follow the numbering.
    ExecuteSQL(
        QStringLiteral("UPDATE %1 SET C_FormLeft = %2,C_FormTop = %3,C_FormWidth = %4,C_FormHeight = %5 "
                       "WHERE C_ID = %6")
            .arg(TStickyNote::ClassType().GetTableName())
            .arg(bounds.left())
            .arg(bounds.top())
            .arg(bounds.width())
            .arg(bounds.height())
            .arg(id));
}

void TStickyNoteMapper::StoreWindowBounds(int id, const QRect& bounds)
{
    // Works only after RegisterStickyNoteClass has tied the class to this mapper; with another
    // mapper the cast gives null and the assertion fails.
    const std::unique_ptr<TInfoObjectMapper> mapper = TInfoObjectMapper::OfClass(TStickyNote::ClassType());
    auto* stickyMapper = dynamic_cast<TStickyNoteMapper*>(mapper.get());
    QR_ASSERT(stickyMapper != nullptr);
    stickyMapper->SaveWindowBounds(id, bounds);
}

void TStickyNoteMapper::DoUpdate(TDomainObject& object)
{
    auto* note = dynamic_cast<TStickyNote*>(&object);
    QR_ASSERT(note);
    // The window may have been moved since the note was loaded, so the stored position wins over
    // the one in the object.
    const QRect stored = TStickyNoteGateway::GetWindowBounds(note->GetID());
    QRect bounds = note->GetFormBounds();
    // Moves the rectangle and keeps its size; setTopLeft would resize it instead.
    bounds.moveTopLeft(stored.topLeft());
    // An auto-sized note keeps its newly fitted size, any other takes the stored one. With 300,200
    // and 150 by 80 stored, an auto-sized note of 120 by 40 is saved at 300,200 with 120 by 40.
    if (!note->IsAutoSized())
        bounds.setSize(stored.size());
    note->SetFormBounds(bounds);
    TInfoObjectMapper::DoUpdate(object);
}

QRect TStickyNoteGateway::GetWindowBounds(int id)
{
    const IDataSetSourcePtr row = TKoDataGateway::GetConnection().OpenQuery(
        QStringLiteral(
            "SELECT C_FormLeft,C_FormTop,C_FormWidth,C_FormHeight FROM T_StickyNote WHERE C_ID = %1")
            .arg(id),
        TQueryKind::ReadOnly);
    const TDataSet& data = row->GetDataSet();
    // An id without a row gives a null rectangle at 0,0 with no size.
    if (data.IsEmpty())
        return {};
    return QRect(data.FieldByName(QStringLiteral("C_FormLeft"))->AsInteger(),
        data.FieldByName(QStringLiteral("C_FormTop"))->AsInteger(),
        data.FieldByName(QStringLiteral("C_FormWidth"))->AsInteger(),
        data.FieldByName(QStringLiteral("C_FormHeight"))->AsInteger());
}

IDataSetSourcePtr TStickyNoteGateway::FindOnDesktop(TQueryKind kind)
{
    TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    // The connection supplies the boolean literals, so the query does not depend on how a database
    // writes them.
    return connection.OpenQuery(QStringLiteral("SELECT * FROM T_StickyNote WHERE C_DeletedFlag = %1 AND "
                                               "C_ShowOnDesktop = %2")
                                    .arg(connection.BoolToSQL(false), connection.BoolToSQL(true)),
        kind);
}

QString TStickyNoteUtils::GetTransparencyText(int percent)
{
    const TKoRSStore* texts = TKoRSStore::GetInstance();
    // Zero and below count as not transparent; 30 is put into the localised format.
    return percent <= 0 ? texts->GetFormNotTransparent() : Format(texts->GetFormTransparencyFmt(), {percent});
}

void RegisterStickyNoteClass()
{
    TInfoTypeRegistry::RegisterInfoClass(TStickyNote::ClassType());
    // StoreWindowBounds relies on this pairing, as does the merging of bounds in DoUpdate.
    TMapperRegistry::RegisterMapper<TStickyNoteMapper>(TStickyNote::ClassType());
}
