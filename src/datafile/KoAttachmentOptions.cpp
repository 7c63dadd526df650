/*
 * Passes each question on to the general options or the open file at the moment of the call and
 * keeps no copy, so a change in either shows at the next call.
 */
#include "KoAttachmentOptions.h"

#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoDBFileBase.h"

QString TKoAttachmentOptions::GetAttachmentFolder() const
{
    const TKoDBFileBase* dbFile = TKoDBFileBase::GetInstance(false);
    return dbFile ? dbFile->GetAttachmentFolder(true) : QString();
}

bool TKoAttachmentOptions::GetAutoCopyAttachFiles() const
{
    return options_.GetGeneralOptions().AutoCopyAttachFiles;
}

bool TKoAttachmentOptions::GetAutoCopyAttachFilesBaseOnSize() const
{
    return options_.GetGeneralOptions().AutoCopyAttachFilesBaseOnSize;
}

int TKoAttachmentOptions::GetNotAutoCopyAttachFileWhenGreaterThanMB() const
{
    return options_.GetGeneralOptions().NotAutoCopyAttachFileWhenGreaterThanMB;
}

TAttachmentViewStyle TKoAttachmentOptions::GetAttachmentViewStyle() const
{
    return options_.GetGeneralOptions().AttachmentViewStyle == vsSmallIcon ? TAttachmentViewStyle::SmallIcons
                                                                           : TAttachmentViewStyle::LargeIcons;
}

void TKoAttachmentOptions::SetAttachmentViewStyle(TAttachmentViewStyle style)
{
    // Large icons are stored as vsIcon, so a different style that was read as large icons is
    // replaced once that value is set back.
    options_.GetGeneralOptions().AttachmentViewStyle
        = style == TAttachmentViewStyle::SmallIcons ? vsSmallIcon : vsIcon;
}
