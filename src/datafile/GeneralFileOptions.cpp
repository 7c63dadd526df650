/*
 * Turns the options into XML and back, and finds the options of a record class by the class's
 * name. A load runs in a fixed order: the serializer sets the properties, then missing titles are
 * filled in, then one option is forced on, so the later steps have the last word over the XML. The
 * accessors per record class share a single table of pointers to members: the table picks the
 * member, and the accessor applies it to its own object.
 */
#include "GeneralFileOptions.h"

#include "KoMultiLang.h"
#include "Options.h"
#include "qrFormat.h"
#include "qrXmlSerializer.h"

#include <algorithm>
#include <iterator>

// The three properties of one record class.
struct TGeneralFileOptions::TRecordTypeOptions {
    const char* ClassName;
    // Pointers to members belong to no particular object, so one static table serves every
    // instance, for reading and writing alike.
    TInfoFolderSortKind TGeneralFileOptions::*FolderSortKind;
    int TGeneralFileOptions::*LastSelectedFolderID;
    int TGeneralFileOptions::*VerticalGridRowHeaderWidth;
};

namespace
{

constexpr int imTitleCount = 4;
constexpr int customFieldCount = 6;

} // namespace

TGeneralFileOptions::TGeneralFileOptions(const QString& xml)
{
    LoadXml(xml);
}

QString TGeneralFileOptions::GetXml()
{
    return TXmlSerializer::SaveToXml(*this);
}

void TGeneralFileOptions::LoadXml(const QString& xml)
{
    // No member is put back to its default here first; only a newly made object is sure to start
    // from the defaults.
    TXmlSerializer::LoadFromXml(*this, xml);
    // Must follow the load: XML that stores an empty first title would otherwise undo the filling.
    FillInTitles();
    // Overrides the XML, so a stored false does not survive a load.
    AutoCopyAttachFiles = true;
}

void TGeneralFileOptions::FillInTitles()
{
    // The first title decides for all four. When it is empty the other three are overwritten too;
    // when it is set they stay as they are, even if empty.
    if (IM1Title.isEmpty()) {
        const TOptions* options = TOptions::GetInstance();
        QString* titles[imTitleCount] = {&IM1Title, &IM2Title, &IM3Title, &IM4Title};
        // Titles are numbered from 1, the array from 0: i = 0 fetches title 1 for IM1Title.
        for (int i = 0; i < imTitleCount; ++i)
            *titles[i] = options->GetIMTitle(i + 1);
    }
    // The same rule as for the titles: the first name decides for all six.
    if (ContactCustomField1Name.isEmpty()) {
        const QString format = TKoRSStore::GetInstance()->GetContactCustomFieldNameFmt();
        QString* names[customFieldCount]
            = {&ContactCustomField1Name, &ContactCustomField2Name, &ContactCustomField3Name,
                &ContactCustomField4Name, &ContactCustomField5Name, &ContactCustomField6Name};
        // One format serves all the names: at i = 2 the number 3 goes into it, and the result
        // becomes ContactCustomField3Name.
        for (int i = 0; i < customFieldCount; ++i)
            *names[i] = Format(format, {i + 1});
    }
}

TGeneralFileOptions::TRecordTypeOptions TGeneralFileOptions::OptionsOf(const QString& recordClassName)
{
    // Built once, on the first call. Each row must name the members of its own class: all pointers
    // in a column have the same type, so the compiler accepts a row that points at another class's
    // member.
    static const TRecordTypeOptions table[]
        = {{"TContact", &TGeneralFileOptions::ContactFolderSortKind,
               &TGeneralFileOptions::ContactViewLastSelectedFolderID,
               &TGeneralFileOptions::ContactViewVerticalGridRowHeaderWidth},
            {"TEvent", &TGeneralFileOptions::EventFolderSortKind,
                &TGeneralFileOptions::EventViewLastSelectedFolderID,
                &TGeneralFileOptions::EventViewVerticalGridRowHeaderWidth},
            {"TTask", &TGeneralFileOptions::TaskFolderSortKind,
                &TGeneralFileOptions::TaskViewLastSelectedFolderID,
                &TGeneralFileOptions::TaskViewVerticalGridRowHeaderWidth},
            {"TDiary", &TGeneralFileOptions::DiaryFolderSortKind,
                &TGeneralFileOptions::DiaryViewLastSelectedFolderID,
                &TGeneralFileOptions::DiaryViewVerticalGridRowHeaderWidth},
            {"TNote", &TGeneralFileOptions::NoteFolderSortKind,
                &TGeneralFileOptions::NoteViewLastSelectedFolderID,
                &TGeneralFileOptions::NoteViewVerticalGridRowHeaderWidth},
            {"TStickyNote", &TGeneralFileOptions::StickyNoteFolderSortKind,
                &TGeneralFileOptions::StickyNoteViewLastSelectedFolderID,
                &TGeneralFileOptions::StickyNoteViewVerticalGridRowHeaderWidth},
            {"TPassword", &TGeneralFileOptions::PasswordFolderSortKind,
                &TGeneralFileOptions::PasswordViewLastSelectedFolderID,
                &TGeneralFileOptions::PasswordViewVerticalGridRowHeaderWidth},
            {"TSoftRegCode", &TGeneralFileOptions::SoftRegCodeFolderSortKind,
                &TGeneralFileOptions::SoftRegCodeViewLastSelectedFolderID,
                &TGeneralFileOptions::SoftRegCodeViewVerticalGridRowHeaderWidth},
            {"TEmailAccount", &TGeneralFileOptions::EmailAccountFolderSortKind,
                &TGeneralFileOptions::EmailAccountViewLastSelectedFolderID,
                &TGeneralFileOptions::EmailAccountViewVerticalGridRowHeaderWidth},
            {"TFTPAccount", &TGeneralFileOptions::FTPAccountFolderSortKind,
                &TGeneralFileOptions::FTPAccountViewLastSelectedFolderID,
                &TGeneralFileOptions::FTPAccountViewVerticalGridRowHeaderWidth},
            {"TFavoriteURL", &TGeneralFileOptions::FavoriteURLFolderSortKind,
                &TGeneralFileOptions::FavoriteURLViewLastSelectedFolderID,
                &TGeneralFileOptions::FavoriteURLViewVerticalGridRowHeaderWidth}};
    // The match is exact, letter case included: "TTask" is found, "ttask" is not.
    const auto found = std::find_if(
        std::begin(table), std::end(table), [&recordClassName](const TRecordTypeOptions& options) {
            return recordClassName == QLatin1String(options.ClassName);
        });
    QR_ASSERT(found != std::end(table));
    return *found;
}

TInfoFolderSortKind TGeneralFileOptions::GetFolderSortKind(const QString& recordClassName) const
{
    // The dot binds tighter than ->*, so the row is looked up first and its pointer is then
    // applied to this object.
    return this->*OptionsOf(recordClassName).FolderSortKind;
}

void TGeneralFileOptions::SetFolderSortKind(const QString& recordClassName, TInfoFolderSortKind value)
{
    // The row is a temporary copy, but the pointer in it still leads to this object's member, so
    // the assignment lasts.
    this->*OptionsOf(recordClassName).FolderSortKind = value;
}

int TGeneralFileOptions::GetViewLastSelectedFolderID(const QString& recordClassName) const
{
    return this->*OptionsOf(recordClassName).LastSelectedFolderID;
}

void TGeneralFileOptions::SetViewLastSelectedFolderID(const QString& recordClassName, int value)
{
    // The folder ID and the row header width are both int members, so mixing up the two columns
    // would compile unnoticed.
    this->*OptionsOf(recordClassName).LastSelectedFolderID = value;
}

int TGeneralFileOptions::GetViewVerticalGridRowHeaderWidth(const QString& recordClassName) const
{
    return this->*OptionsOf(recordClassName).VerticalGridRowHeaderWidth;
}

void TGeneralFileOptions::SetViewVerticalGridRowHeaderWidth(const QString& recordClassName, int value)
{
    this->*OptionsOf(recordClassName).VerticalGridRowHeaderWidth = value;
}
