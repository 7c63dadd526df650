/*
 * Start registers the classes and sets two callbacks that the record code calls; Stop clears the
 * callbacks first and then takes down the password store, the calendar manager and the options.
 * The class registrations have no counterpart in Stop.
 */
#include "DemoFileModules.h"

#include "KoDBFileServices.h"
#include "KoPersistence.h"
#include "KoSerializedPasswordsManager.h"
#include "Options.h"
#include "RichTextContent.h"
#include "calendars/CalendarArithmeticFactory.h"
#include "calendars/CalendarMgr.h"
#include "records/RecordModel.h"
#include "secrets/StickyNote.h"

#include <QFontMetrics>

void StartDemoFileModules()
{
    RegisterPersistenceClasses();
    RegisterRecordModelClasses();
    RegisterCalendarModules();
    StartCalendarMgrModule();
    TKoSerializedPasswordsManager::GetInstance();
    TKoDBFileServices::SetPlainTextOf(&TRichTextContent::PlainText);
    // A sticky note sized to its text measures it as the desktop window draws it.
    TStickyNote::SetTextMeasurer(
        [](const QString& text, const QFont& font) { return QFontMetrics(font).size(0, text); });
}

void StopDemoFileModules()
{
    TStickyNote::SetTextMeasurer({});
    TKoDBFileServices::SetPlainTextOf({});
    TKoSerializedPasswordsManager::FreeInstance();
    StopCalendarMgrModule();
    TOptions::ShutDown();
}
