#pragma once

#include "FileOptionKinds.h"
#include "qrAttachments.h"

#include <QString>

class TFileOptions;

// The attachment options of the open data file, as the attachments control asks for them: the file's
// attachment folder and the attachment properties of the file's options. The options store the list
// view style; the attachments list knows large and small icons only.
class TKoAttachmentOptions final : public IAttachmentOptions
{
public:
    explicit TKoAttachmentOptions(TFileOptions& options)
        : options_(options)
    {
    }

    // The open file's attachment folder, created when missing; empty when no file is open.
    QString GetAttachmentFolder() const override;
    bool GetAutoCopyAttachFiles() const override;
    bool GetAutoCopyAttachFilesBaseOnSize() const override;
    int GetNotAutoCopyAttachFileWhenGreaterThanMB() const override;
    // Small icons for vsSmallIcon, large icons for every other stored style.
    TAttachmentViewStyle GetAttachmentViewStyle() const override;
    // Kept in the options and written with their next Save.
    void SetAttachmentViewStyle(TAttachmentViewStyle style) override;

private:
    TFileOptions& options_;
};
