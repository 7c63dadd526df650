#include "ListPagesFixture.h"
#include "editors/EditEventFrm.h"
#include "editors/RecurrenceSettingFram.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "notes/EditNoteFrm.h"
#include "options/CalendarOptionsFram.h"
#include "options/OptionsFrm.h"
#include "richtext/qrDBRichViewEdit.h"
#include "richtext/qrDBRichViewEditFram.h"
#include "richtext/qrDBRichViewEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace morvallin::test
{
namespace
{

class TypedNumbersTest : public ListPagesFixture
{
protected:
    // Clicks into the box, selects what it shows and types the text, as the user does.
    static std::string TypedInto(QComboBox& box, const QString& text)
    {
        QTest::mouseClick(box.lineEdit(), Qt::LeftButton);
        QTest::keyClick(box.lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box.lineEdit(), text);
        return box.currentText().toStdString();
    }
    static TqrDBRichViewEditFrame& NoteTextFrame(TEditNoteForm& editor)
    {
        return *editor.edtContent->Frame();
    }
};

// A "1" typed into a box of numbers or times stays 1: none completes it to "10" or "10:00" from its list.
TEST_F(TypedNumbersTest, BoxesOfNumbersAndTimesKeepATypedOne)
{
    auto& note = NewRecordOnPanel<TEditNoteForm>("pnlNote", "actActionNewInfo");
    EXPECT_EQ(TypedInto(*NoteTextFrame(note).findChild<QComboBox*>(QStringLiteral("cbFontSize")),
                  QStringLiteral("1")),
        "1")
        << "font size of a note";
    note.FreeWithoutQuery();

    auto& event = NewRecordOnPanel<TEditEventForm>("pnlCalendars", "actCalendarViewActionNewEvent");
    EXPECT_EQ(TypedInto(*event.cbStartTime, QStringLiteral("1")), "1") << "event's start time";
    ClickTab(*event.pcMain, event.tsRecurrence);
    QTest::mouseClick(
        event.cbRecurrenceFlag, Qt::LeftButton, {}, QPoint(6, event.cbRecurrenceFlag->height() / 2));
    TRecurrenceSettingFrame* rule = event.ExistingRecurrenceFrame();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(TypedInto(*rule->cbBeginTime, QStringLiteral("1")), "1") << "rule's start time";
    event.FreeWithoutQuery();

    std::string workStart;
    QTimer::singleShot(0, [&workStart] {
        auto* options = qobject_cast<TOptionsForm*>(QApplication::activeModalWidget());
        ASSERT_NE(options, nullptr);
        auto* page = dynamic_cast<TCalendarOptionsFrame*>(options->VisiblePage());
        ASSERT_NE(page, nullptr);
        QApplication::setActiveWindow(options);
        workStart = TypedInto(*page->cbWorkStart, QStringLiteral("1"));
        QTest::mouseClick(options->btnCancel, Qt::LeftButton);
    });
    window_->Actions().Action(QStringLiteral("actToolsOptions"))->trigger();
    Settle();
    EXPECT_EQ(workStart, "1") << "work start in the calendar options";
}

// A size typed into the note's size box and taken with Enter is the size of the selected text; the box's
// list stays the sizes it offers, the key opens nothing else and the text has the focus again.
TEST_F(TypedNumbersTest, ASizeTypedWithEnterIsTheTextsSize)
{
    auto& note = NewRecordOnPanel<TEditNoteForm>("pnlNote", "actActionNewInfo");
    TqrDBRichViewEditor& text = *NoteTextFrame(note).Editor();
    QTest::mouseClick(text.viewport(), Qt::LeftButton);
    QTest::keyClicks(&text, QStringLiteral("small print"));
    auto* sizes = NoteTextFrame(note).findChild<QComboBox*>(QStringLiteral("cbFontSize"));
    const int offered = sizes->count();
    for (const int size : {1, 13, 14}) {
        SCOPED_TRACE(size);
        QTest::keyClick(&text, Qt::Key_A, Qt::ControlModifier);
        TypedInto(*sizes, QString::number(size));
        QPointer<QWidget> opened;
        QTimer::singleShot(0, [&opened] {
            if ((opened = QApplication::activeModalWidget()))
                opened->close();
        });
        // To the focused widget, as the desktop sends it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Settle();
        EXPECT_TRUE(opened.isNull()) << (opened ? opened->objectName().toStdString() : "");
        QTextCursor cursor(text.document());
        cursor.setPosition(3);
        EXPECT_EQ(cursor.charFormat().fontPointSize(), size);
        EXPECT_EQ(sizes->count(), offered);
        EXPECT_EQ(QApplication::focusWidget(), &text);
    }
    note.FreeWithoutQuery();
}

} // namespace
} // namespace morvallin::test
