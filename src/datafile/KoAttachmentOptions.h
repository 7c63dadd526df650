#pragma once

#include "FileOptionKinds.h"

#include <QString>

class TFileOptions;

// The attachment options of the open data file, as the attachments control asks for them: the file's
// attachment folder and the attachment properties of the file's options.
class TKoAttachmentOptions
{
public:
    explicit TKoAttachmentOptions(TFileOptions& options)
        : options_(options)
    {
    }

    // The open file's attachment folder, created when missing; empty when no file is open.
    QString GetAttachmentFolder() const;
    bool GetAutoCopyAttachFiles() const;
    bool GetAutoCopyAttachFilesBaseOnSize() const;
    int GetNotAutoCopyAttachFileWhenGreaterThanMB() const;
    TViewStyle GetAttachmentViewStyle() const;
    // Kept in the options and written with their next Save.
    void SetAttachmentViewStyle(TViewStyle style);

private:
    TFileOptions& options_;
};
