/*
 * Types single letters with various modifiers into several kinds of text box, with the filter
 * installed on the whole application, and compares the text and the number of button clicks with a
 * table. All controls share one form, so the button's mnemonic can be reached while another
 * control has the focus.
 */
#include "controls/qrAltLetterFilter.h"

#include "WaitBounds.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// A letter typed with Alt types nothing into a text box, whatever kind; without Alt, with AltGr, and as
// the mnemonic of a button it does what it always did.
TEST(qrAltLetterFilterTest, ALetterTypedWithAltTypesNothing)
{
    TqrAltLetterFilter filter;
    // Installed on the application, the filter sees events before the widgets do. It is a local
    // object, and Qt drops a filter when it is destroyed.
    qApp->installEventFilter(&filter);
    QWidget form;
    auto* line = new QLineEdit(&form);
    auto* password = new QLineEdit(&form);
    password->setEchoMode(QLineEdit::Password);
    auto* plain = new QPlainTextEdit(&form);
    auto* rich = new QTextEdit(&form);
    auto* combo = new QComboBox(&form);
    // Only an editable combo box has a line edit; the table below takes its pointer.
    combo->setEditable(true);
    auto* save = new QPushButton(QStringLiteral("&Save"), &form);
    int saved = 0;
    // The S in the caption makes Alt+S the button's mnemonic, whereas the x used in the other Alt
    // rows belongs to no control.
    QObject::connect(save, &QPushButton::clicked, [&saved] { ++saved; });
    auto* layout = new QVBoxLayout(&form);
    for (QWidget* control : std::initializer_list<QWidget*> {line, password, plain, rich, combo, save})
        layout->addWidget(control);
    form.show();
    // Keyboard focus and mnemonics need an active window.
    QApplication::setActiveWindow(&form);

    // Returns a function rather than the text, so that the box is read after the key press and not
    // when the table is built.
    const auto lineText = [](QLineEdit* edit) { return [edit] { return edit->text(); }; };
    const struct {
        const char* name;
        QWidget* control;
        std::function<QString()> text;
        char letter;
        Qt::KeyboardModifiers modifiers;
        QString typed;
        int clicks;
    } cases[] = {
        {"a line edit", line, lineText(line), 'x', Qt::AltModifier, QString(), 0},
        {"a hidden password", password, lineText(password), 'x', Qt::AltModifier, QString(), 0},
        {"a plain-text edit", plain, [plain] { return plain->toPlainText(); }, 'x', Qt::AltModifier,
            QString(), 0},
        {"a text edit", rich, [rich] { return rich->toPlainText(); }, 'x', Qt::AltModifier, QString(), 0},
        {"an editable combo box", combo->lineEdit(), lineText(combo->lineEdit()), 'x', Qt::AltModifier,
            QString(), 0},
        {"with Shift", line, lineText(line), 'X', Qt::AltModifier | Qt::ShiftModifier, QString(), 0},
        {"without Alt", line, lineText(line), 'x', Qt::NoModifier, QStringLiteral("x"), 0},
        {"with AltGr", password, lineText(password), '@', Qt::GroupSwitchModifier, QStringLiteral("@"), 0},
        {"a mnemonic", line, lineText(line), 's', Qt::AltModifier, QString(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only these two boxes are expected to receive text in some row. The others must stay
        // empty throughout, so a letter that slipped in would also fail there.
        line->clear();
        password->clear();
        saved = 0;
        c.control->setFocus();
        // The key goes straight to the control under test. In the mnemonic row that is the line
        // edit, which must stay empty while the button gets its one click.
        QTest::keyClick(c.control, c.letter, c.modifiers);
        // The button answers its mnemonic after its click is drawn.
        if (c.clicks > 0) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return saved == c.clicks; }, int(morvallin::test::kStepBound.count())));
        }
        EXPECT_EQ(c.text(), c.typed);
        // Also covers the rows that expect no click, for which there is nothing to wait.
        EXPECT_EQ(saved, c.clicks);
    }
}

} // namespace
