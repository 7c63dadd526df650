#pragma once

#include "KoCurrentDBFile.h"
#include "qrClasses.h"
#include "qrDB.h"

#include <QString>

#include <memory>

class TGeneralFileOptions;

// The options row of the open data file: the general options and the calendar task pane's grid layout,
// held from the file's opening to its closing and written back by Save (and at the latest when the file
// closes). Joins the data-file listeners when made.
class TFileOptions : public TNoRefInterfacedObject, public IDBFileListener
{
public:
    TFileOptions();
    ~TFileOptions() override;

    // The single instance, made when asked; nullptr after FreeInstance.
    static TFileOptions* GetInstance(bool create = true);
    static void FreeInstance();

    // The options object, made on first use from the row's XML (the defaults without an open file).
    // Raises the serializer's error for XML it cannot read.
    TGeneralFileOptions& GetGeneralOptions();
    // The task pane's layout text (XML of a grid layout); asking without an open file is an assertion
    // failure.
    QString GetCalendarTaskPaneGridLayout() const;
    void SetCalendarTaskPaneGridLayout(const QString& layout);
    // Writes what changed (letter case ignored) into the file's row; nothing when nothing changed or no
    // file is open. Errors of the write pass to the caller.
    void Save();

    void FileOpened(TKoDBFileBase* dbFile) override;
    // Saves, then forgets the row and the options (also when saving fails, whose error then passes on).
    void FileClosing(TKoDBFileBase* dbFile) override;
    TNoRefInterfacedObject* GetObject() override { return this; }
    TqrListenerSide ListenerSide() const override { return TqrListenerSide::Data; }

private:
    bool IsCurrent(TKoDBFileBase* dbFile) const;

    IDataSetSourcePtr row_;
    std::unique_ptr<TGeneralFileOptions> generalOptions_;
};
