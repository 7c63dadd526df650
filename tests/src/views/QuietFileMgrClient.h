#pragma once

#include "KoDBFileMgr.h"
#include "MRUFileList.h"

namespace morvallin::test
{

// The main window as the data-file manager sees it, agreeing to every change and keeping no log.
class TQuietFileMgrClient : public IKoDBFileMgrClient
{
public:
    TMRUFileList& GetRecentFiles() override { return recent_; }
    bool CanChangeFile() override { return true; }
    void BeforeFileClose() override { }
    void AfterFileOpen() override { }
    QObject* GetOwnerComponent() override { return nullptr; }

private:
    TMRUFileList recent_ {5, QStringLiteral("File")};
};

} // namespace morvallin::test
