/*
 * Turns the text of a client filter into a tree of conditions on columns and decides which stored
 * rows meet it. Building a TFilterExpression runs the parser once: the lexer supplies one token at
 * a time, recursive descent builds the nodes, and column names and literals are resolved then, so
 * a malformed text raises EDatabaseError before a row is read. Afterwards Matches walks the tree
 * for one row, while Select hands a list of slots down the tree and each node narrows it in place.
 * The nodes hold column indexes taken from the field definitions, so the store asked must have its
 * columns in that same order.
 */
#include "DataSetFilter.h"

#include "DatabaseError.h"
#include "FieldValue.h"
#include "LikePattern.h"
#include "RowStore.h"
#include "TextCompare.h"

#include <QLocale>

#include <vector>

// One node of the parsed tree. Matches and Select are two routes to the same answer: Select must
// keep exactly the slots for which Matches is true, in the order they came, or a row tested alone
// would disagree with the same row in a list. A change to one needs the same change in the other.
class TFilterExpression::Node
{
public:
    using Rows = std::vector<TRowView::Slot>;

    // Nodes are owned and freed through pointers to this base, so the destructor has to be
    // virtual.
    virtual ~Node() = default;
    virtual bool Matches(const TRowStore& store, int slot) const = 0;
    // Keeps those of the rows (slots, in order) that match: one pass per condition over the
    // candidates left, rather than the whole tree per row.
    virtual void Select(const TRowStore& store, Rows& rows) const = 0;
};

namespace
{

using Node = TFilterExpression::Node;
using NodePtr = std::unique_ptr<Node>;
using Rows = Node::Rows;

// A condition on one column; Derived::Test decides one row.
template <typename Derived> class ConditionNode : public Node
{
public:
    // Test is reached through the static type, not a virtual call, so Select costs one virtual
    // call per pass and a plain call per row.
    bool Matches(const TRowStore& store, int slot) const final { return Self().Test(store, slot); }
    void Select(const TRowStore& store, Rows& rows) const final
    {
        // Erasing moves the kept slots together without reordering them, which the merging in
        // AnyNode and NotNode relies on.
        std::erase_if(rows, [&](TRowView::Slot slot) { return !Self().Test(store, static_cast<int>(slot)); });
    }

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

// Drops from rows those that are in taken (a subsequence of rows).
void RemoveTaken(Rows& rows, const Rows& taken)
{
    // Both lists are walked in step, so one pass is enough: with rows 4, 1, 7, 3 and taken 1, 3
    // the rows left are 4, 7. If taken held a slot out of order, next would stop there and the
    // later ones would stay in rows. The iterator lives outside the lambda, so copies of the
    // predicate share its progress.
    auto next = taken.begin();
    std::erase_if(rows, [&](TRowView::Slot slot) {
        if (next == taken.end() || *next != slot)
            return false;
        ++next;
        return true;
    });
}

enum class CompareOp { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

// Reads order as the sign of a comparison, column value against literal: negative for less, zero
// for equal, positive for greater. Only the sign counts, so a comparison may return any magnitude.
bool Holds(CompareOp op, int order)
{
    switch (op) {
    case CompareOp::Equal:
        return order == 0;
    case CompareOp::NotEqual:
        return order != 0;
    case CompareOp::Less:
        return order < 0;
    case CompareOp::Greater:
        return order > 0;
    case CompareOp::LessOrEqual:
        return order <= 0;
    case CompareOp::GreaterOrEqual:
        return order >= 0;
    }
    return false;
}

// Joins two or more terms by AND or by OR. One loop serves both in Matches: a term whose answer
// differs from all_ settles the result, a false one for AND and a true one for OR, and the terms
// after it are not asked. If no term settles it, the result is all_.
class AnyNode : public Node
{
public:
    AnyNode(std::vector<NodePtr> terms, bool all)
        : terms_(std::move(terms))
        , all_(all)
    {
    }
    bool Matches(const TRowStore& store, int slot) const override
    {
        for (const NodePtr& term : terms_) {
            if (term->Matches(store, slot) != all_)
                return !all_;
        }
        return all_;
    }
    void Select(const TRowStore& store, Rows& rows) const override
    {
        // For AND the terms narrow the same list one after another, so a later term tests only
        // rows that passed the earlier ones.
        if (all_) {
            for (const NodePtr& term : terms_)
                term->Select(store, rows);
            return;
        }
        // Each term looks only at the rows no earlier term took; the taken ones keep their order.
        Rows remaining = rows;
        // Indexed by slot number, not by position in rows, hence sized by the store's slots; a
        // slot at or above SlotCount would write outside it.
        std::vector<bool> taken(static_cast<size_t>(store.SlotCount()));
        for (const NodePtr& term : terms_) {
            // Select narrows its argument in place, so the term gets a copy and remaining is still
            // there to subtract the hits from.
            Rows hits = remaining;
            term->Select(store, hits);
            for (const TRowView::Slot slot : hits)
                taken[slot] = true;
            RemoveTaken(remaining, hits);
        }
        // Filtering the original list, instead of joining the hits term by term, keeps the rows'
        // order. With rows 5, 0, 2, a first term taking 2 and a second taking 5, the result is 5,
        // 2 and not 2, 5.
        std::erase_if(rows, [&](TRowView::Slot slot) { return !taken[slot]; });
    }

private:
    std::vector<NodePtr> terms_;
    bool all_; // AND when true, OR when false
};

// Plain two-valued negation, with no third outcome for Null. A comparison is false for a Null, so
// NOT (A = 1) keeps the rows where A is Null, while A <> 1 drops them.
class NotNode : public Node
{
public:
    explicit NotNode(NodePtr term)
        : term_(std::move(term))
    {
    }
    bool Matches(const TRowStore& store, int slot) const override { return !term_->Matches(store, slot); }
    void Select(const TRowStore& store, Rows& rows) const override
    {
        // The term runs on a copy, because rows must still hold the full list when the hits are
        // taken out of it.
        Rows hits = rows;
        term_->Select(store, hits);
        RemoveTaken(rows, hits);
    }

private:
    NodePtr term_;
};

// The only condition a Null value can meet; the number, text and LIKE nodes answer false for one
// whatever their operator.
class NullNode : public ConditionNode<NullNode>
{
public:
    NullNode(int column, bool wantNull)
        : column_(column)
        , wantNull_(wantNull)
    {
    }
    bool Test(const TRowStore& store, int slot) const { return store.IsNull(column_, slot) == wantNull_; }

private:
    int column_;
    bool wantNull_;
};

// Gives -1, 0 or 1 for Holds. The result is 0 whenever neither side is smaller, which includes a
// NaN on either side.
int OrderOf(double number, double value)
{
    return number < value ? -1 : (number > value ? 1 : 0);
}

// Compares a column, read as a double, with a literal that the parser has already converted.
// Matches spells out the rule through OrderOf and Holds; Select has to give the same result by its
// faster route.
class NumberNode : public Node
{
public:
    NumberNode(int column, CompareOp op, double value)
        : column_(column)
        , op_(op)
        , value_(value)
    {
    }
    bool Matches(const TRowStore& store, int slot) const override
    {
        return !store.IsNull(column_, slot) && Holds(op_, OrderOf(store.Number(column_, slot), value_));
    }
    // Reads the column's array directly, with the comparison chosen once for all rows.
    void Select(const TRowStore& store, Rows& rows) const override
    {
        // Each accessor gives a null pointer when the column is not held in that kind of array, so
        // the two are tried in turn and Number, which is asked row by row, is the fallback.
        if (const qint32* integers = store.IntegerColumn(column_))
            SelectBy(
                store, rows, [integers](TRowView::Slot slot) { return static_cast<double>(integers[slot]); });
        else if (const double* reals = store.RealColumn(column_))
            SelectBy(store, rows, [reals](TRowView::Slot slot) { return reals[slot]; });
        else
            SelectBy(store, rows, [this, &store](TRowView::Slot slot) {
                return store.Number(column_, static_cast<int>(slot));
            });
    }

private:
    // Each operator as OrderOf would decide it (a NaN orders equal to everything), written with
    // plain comparisons so that no row branches on its value.
    template <typename Read> void SelectBy(const TRowStore& store, Rows& rows, Read read) const
    {
        const double value = value_;
        switch (op_) {
        case CompareOp::Equal:
            return Keep(store, rows, [&](TRowView::Slot slot) {
                const double number = read(slot);
                // The single & evaluates both comparisons without a jump; && could bring back the
                // branch this is written to avoid.
                return !(number < value) & !(number > value);
            });
        case CompareOp::NotEqual:
            return Keep(store, rows, [&](TRowView::Slot slot) {
                const double number = read(slot);
                return (number < value) | (number > value);
            });
        case CompareOp::Less:
            return Keep(store, rows, [&](TRowView::Slot slot) { return read(slot) < value; });
        case CompareOp::Greater:
            return Keep(store, rows, [&](TRowView::Slot slot) { return read(slot) > value; });
        case CompareOp::LessOrEqual:
            // Not the same as <= for a NaN: that would be false, while the negated > is true, in
            // line with OrderOf giving 0. The operator below follows the same pattern.
            return Keep(store, rows, [&](TRowView::Slot slot) { return !(read(slot) > value); });
        case CompareOp::GreaterOrEqual:
            return Keep(store, rows, [&](TRowView::Slot slot) { return !(read(slot) < value); });
        }
    }
    // Every slot is written and the write position advances only for a kept one: no branch on the
    // outcome, which for a column of scattered values would be mispredicted on many rows.
    template <typename Pass> void Keep(const TRowStore& store, Rows& rows, Pass pass) const
    {
        const std::uint64_t* nullBits = store.NullBits(column_);
        // Rows is compacted in place. This is sound because kept never passes the position being
        // read, so a write lands only on entries already visited. With slots 3, 5, 8 all passing
        // the comparison but 5 Null, kept goes 1, 1, 2: the 8 overwrites the 5 and the list is cut
        // to 3, 8.
        size_t kept = 0;
        for (const TRowView::Slot slot : rows) {
            // Both tests run on every row: no branch for the processor to mispredict.
            const unsigned present = TRowStore::IsNullBit(nullBits, static_cast<int>(slot)) ? 0U : 1U;
            rows[kept] = slot;
            // The comparison runs for a Null row too, on whatever number its place holds; the
            // present bit then masks the outcome, so that number has no effect.
            kept += present & static_cast<unsigned>(pass(slot));
        }
        rows.resize(kept);
    }

    int column_;
    CompareOp op_;
    double value_;
};

// Compares a text column with a literal through TTextCompare. Equality and inequality use Equal
// and the ordering operators use Compare, so the two must agree on which texts are equal, or <=
// and = would contradict each other.
class TextNode : public ConditionNode<TextNode>
{
public:
    TextNode(int column, CompareOp op, QString value)
        : column_(column)
        , op_(op)
        , value_(std::move(value))
    {
    }
    bool Test(const TRowStore& store, int slot) const
    {
        // This comes before the operator is looked at, so a Null row fails <> as well.
        if (store.IsNull(column_, slot))
            return false;
        const QString& text = store.Text(column_, slot);
        if (op_ == CompareOp::Equal || op_ == CompareOp::NotEqual)
            return TTextCompare::Equal(text, value_) == (op_ == CompareOp::Equal);
        return Holds(op_, TTextCompare::Compare(text, value_));
    }

private:
    int column_;
    CompareOp op_;
    QString value_;
};

// The pattern is built once, in the constructor, and reused for every row. ParseCondition relies
// on a bad pattern raising there, while the filter is still being parsed.
class LikeNode : public ConditionNode<LikeNode>
{
public:
    LikeNode(int column, const QString& pattern)
        : column_(column)
        , pattern_(pattern)
    {
    }
    bool Test(const TRowStore& store, int slot) const
    {
        return !store.IsNull(column_, slot) && pattern_.Matches(store.Text(column_, slot));
    }

private:
    int column_;
    TLikePattern pattern_;
};

enum class TokenKind { End, Name, Number, Text, Date, LeftParen, RightParen, Operator, Word };

// One lexical unit. number is set for Number and Date tokens only, and text stays empty for those,
// for parentheses and for End.
struct Token {
    TokenKind kind = TokenKind::End;
    QString text; // name, word (upper case), operator, or the literal's contents
    double number = 0;
    // Offset of the token's first character in the filter text, used to place error messages; for
    // End it is the length of the text.
    qsizetype position = 0;
};

// Reads the filter text token by token, and builds the tree by recursive descent.
class Parser
{
public:
    Parser(const QString& text, const TFieldDefs& defs)
        : text_(text)
        , defs_(defs)
    {
        // Reads the first token, so that each Parse method starts with token_ as the next one not
        // yet consumed and pos_ just past it. A method calls Advance once it has accepted a token,
        // and leaves the one after its construct in token_.
        Advance();
    }

    NodePtr ParseAll()
    {
        NodePtr root = ParseOr();
        // ParseOr stops at the first token it cannot use, so leftovers such as a stray right
        // parenthesis or a second condition without AND or OR are caught here.
        if (token_.kind != TokenKind::End)
            Fail(token_.position, TDBErrorText::FilterUnexpected(TokenText()));
        return root;
    }

private:
    [[noreturn]] void Fail(qsizetype position, const QString& reason) const
    {
        throw EDatabaseError(TDBErrorText::InvalidFilter(text_, static_cast<int>(position), reason));
    }

    // The token as written in the filter, quotes and brackets included, which token_.text no
    // longer has.
    QString TokenText() const { return text_.mid(token_.position, pos_ - token_.position).trimmed(); }

    bool IsWord(const char* word) const
    {
        return token_.kind == TokenKind::Word && token_.text == QLatin1String(word);
    }

    // The lowest level of precedence: A OR B AND C becomes OR of A and the AND of B and C. A
    // single term is returned as it is, without a joining node around it.
    NodePtr ParseOr()
    {
        std::vector<NodePtr> terms;
        terms.push_back(ParseAnd());
        while (IsWord("OR")) {
            Advance();
            terms.push_back(ParseAnd());
        }
        return terms.size() == 1 ? std::move(terms.front())
                                 : std::make_unique<AnyNode>(std::move(terms), false);
    }

    // A chain such as A AND B AND C becomes one node with three terms, not nested pairs, so its
    // length does not count towards MaxNesting.
    NodePtr ParseAnd()
    {
        std::vector<NodePtr> terms;
        terms.push_back(ParseTerm());
        while (IsWord("AND")) {
            Advance();
            terms.push_back(ParseTerm());
        }
        return terms.size() == 1 ? std::move(terms.front())
                                 : std::make_unique<AnyNode>(std::move(terms), true);
    }

    NodePtr ParseTerm()
    {
        // NOT takes just the next term, so NOT A AND B means (NOT A) AND B. Every NOT and every
        // parenthesis uses a level: NOT (A = 1) uses two.
        if (IsWord("NOT") || token_.kind == TokenKind::LeftParen) {
            // Each level costs stack while parsing, evaluating and freeing the tree.
            if (depth_ == TFilterExpression::MaxNesting)
                Fail(token_.position, TDBErrorText::FilterTooDeep(TFilterExpression::MaxNesting));
            ++depth_;
            NodePtr nested = ParseNested();
            // Not reached when ParseNested raises, which does no harm because the error ends the
            // whole parse and the parser with it.
            --depth_;
            return nested;
        }
        return ParseCondition();
    }

    NodePtr ParseNested()
    {
        if (IsWord("NOT")) {
            Advance();
            return std::make_unique<NotNode>(ParseTerm());
        }
        // Remembered so that a text ending too early is reported at the parenthesis left open, not
        // at the end of the text.
        const qsizetype open = token_.position;
        Advance();
        NodePtr inner = ParseOr();
        if (token_.kind != TokenKind::RightParen)
            Fail(token_.kind == TokenKind::End ? open : token_.position,
                token_.kind == TokenKind::End ? TDBErrorText::FilterParenNotClosed()
                                              : TDBErrorText::FilterRightParenExpected());
        Advance();
        return inner;
    }

    NodePtr ParseCondition()
    {
        // Keywords arrive as Word tokens, so a column whose name is a keyword is refused here
        // unless it is written in brackets.
        if (token_.kind != TokenKind::Name)
            Fail(token_.position,
                token_.kind == TokenKind::End ? TDBErrorText::FilterConditionExpectedAtEnd()
                                              : TDBErrorText::FilterFieldNameExpected(TokenText()));
        const QString name = token_.text;
        const int column = defs_.IndexOf(name);
        if (column < 0)
            Fail(token_.position, TDBErrorText::FieldNotFound(name));
        const TFieldType type = defs_.Items(column).DataType();
        Advance();

        if (IsWord("IS")) {
            Advance();
            const bool negated = IsWord("NOT");
            if (negated)
                Advance();
            if (!IsWord("NULL"))
                Fail(token_.position, TDBErrorText::FilterNullExpectedAfterIs());
            Advance();
            return std::make_unique<NullNode>(column, !negated);
        }
        if (IsWord("LIKE")) {
            const qsizetype likeAt = token_.position;
            Advance();
            if (!IsTextType(type))
                Fail(likeAt, TDBErrorText::FilterLikeNeedsTextField(name));
            if (token_.kind != TokenKind::Text)
                Fail(token_.position, TDBErrorText::FilterPatternExpected());
            // Copied because Advance overwrites token_, and the pattern's position is still needed
            // if building the node raises.
            const Token pattern = token_;
            Advance();
            try {
                return std::make_unique<LikeNode>(column, pattern.text);
            } catch (const EDatabaseError& e) {
                // Raises the pattern's error again as a filter error, which adds the filter text
                // and the position of the pattern.
                Fail(pattern.position, e.Message());
            }
        }
        if (token_.kind != TokenKind::Operator)
            Fail(token_.position, TDBErrorText::FilterComparisonExpected(name));
        const Token op = token_;
        const CompareOp compare = OperatorOf(op.text);
        Advance();
        return ParseComparison(column, type, compare, op);
    }

    NodePtr ParseComparison(int column, TFieldType type, CompareOp compare, const Token& op)
    {
        const Token literal = token_;
        // Field = NULL is taken as IS NULL and Field <> NULL as IS NOT NULL. The ordering
        // operators have no meaning with NULL and are refused.
        if (IsWord("NULL")) {
            if (compare != CompareOp::Equal && compare != CompareOp::NotEqual)
                Fail(literal.position, TDBErrorText::FilterNullComparison());
            Advance();
            return std::make_unique<NullNode>(column, compare == CompareOp::Equal);
        }
        double number = 0;
        switch (literal.kind) {
        case TokenKind::Number:
        case TokenKind::Date:
            number = literal.number;
            break;
        case TokenKind::Word:
            if (literal.text != QLatin1String("TRUE") && literal.text != QLatin1String("FALSE"))
                Fail(literal.position, TDBErrorText::FilterValueExpected(op.text));
            // True is -1 here, so Flag = TRUE keeps the rows whose value reads as -1, and a stored
            // 1 would not match.
            number = literal.text == QLatin1String("TRUE") ? -1.0 : 0.0;
            break;
        case TokenKind::Text:
            break;
        default:
            Fail(literal.position, TDBErrorText::FilterValueExpected(op.text));
        }
        Advance();
        const QString& fieldName = defs_.Items(column).Name();
        if (IsTextType(type)) {
            // On a text column an unquoted literal is compared in its text form, made from the
            // parsed number: Code = 007 looks for the text 7, and only '007' in quotes keeps the
            // zeros.
            const QString text = literal.kind == TokenKind::Text ? literal.text
                : literal.kind == TokenKind::Date
                ? TFieldValue::DateTimeToText(number)
                : QString::number(number, 'g', QLocale::FloatingPointShortest);
            return std::make_unique<TextNode>(column, compare, text);
        }
        // Columns of the remaining types can still be tested for Null, since those conditions
        // returned earlier.
        if (!IsNumericType(type) && type != ftBoolean)
            Fail(literal.position, TDBErrorText::FilterFieldNotComparable(fieldName));
        // A quoted literal on a column that is not text is converted now, once, so each row costs
        // only a comparison of doubles. A conversion that succeeds but yields Null is refused too,
        // as there would be no number to compare with.
        if (literal.kind == TokenKind::Text) {
            QVariant converted;
            if (!TFieldValue::TryConvert(literal.text, type == ftDateTime ? ftDateTime : ftFloat, converted)
                || converted.isNull())
                Fail(literal.position, TDBErrorText::InvalidValue(fieldName, literal.text));
            number = converted.toDouble();
        }
        return std::make_unique<NumberNode>(column, compare, number);
    }

    static CompareOp OperatorOf(const QString& op)
    {
        if (op == QLatin1String("<>"))
            return CompareOp::NotEqual;
        if (op == QLatin1String("<"))
            return CompareOp::Less;
        if (op == QLatin1String(">"))
            return CompareOp::Greater;
        if (op == QLatin1String("<="))
            return CompareOp::LessOrEqual;
        if (op == QLatin1String(">="))
            return CompareOp::GreaterOrEqual;
        // Only "=" is left by now, because ReadOperator produces no spelling beyond the six
        // handled here. A new operator there needs its own case, or it would silently mean
        // equality.
        return CompareOp::Equal;
    }

    // ---- lexer

    QChar At(qsizetype pos) const { return pos < text_.size() ? text_[pos] : QChar(); }

    // Skips white space and reads the next token into token_, choosing the reader by the first
    // character. At the end of the text the token stays End, however often this is called.
    void Advance()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
        token_ = Token {TokenKind::End, QString(), 0, pos_};
        if (pos_ >= text_.size())
            return;
        const QChar c = text_[pos_];
        if (c == u'(' || c == u')') {
            token_.kind = c == u'(' ? TokenKind::LeftParen : TokenKind::RightParen;
            ++pos_;
        } else if (c == u'=' || c == u'<' || c == u'>') {
            ReadOperator();
        } else if (c == u'\'') {
            ReadText();
        } else if (c == u'#') {
            ReadDate();
        } else if (c == u'[') {
            ReadBracketName();
        } else if (c.isDigit()
            || ((c == u'-' || c == u'+' || c == u'.') && (At(pos_ + 1).isDigit() || At(pos_ + 1) == u'.'))) {
            ReadNumber();
        } else if (c.isLetter() || c == u'_') {
            ReadWord();
        } else {
            Fail(pos_, TDBErrorText::FilterUnexpectedCharacter(c));
        }
    }

    void ReadOperator()
    {
        const QChar first = text_[pos_++];
        token_.kind = TokenKind::Operator;
        token_.text = first;
        // Joins only <=, >= and <>. Other pairs split in two: == gives two "=" tokens, and the
        // second is then refused where a value is expected.
        if (first != u'=' && (At(pos_) == u'=' || (first == u'<' && At(pos_) == u'>')))
            token_.text += text_[pos_++];
    }

    void ReadText()
    {
        const qsizetype start = pos_++;
        QString value;
        while (true) {
            if (pos_ >= text_.size())
                Fail(start, TDBErrorText::FilterTextNotClosed());
            const QChar c = text_[pos_++];
            if (c == u'\'') {
                // A quote ends the text unless another follows directly: 'it''s' reads as it's. At
                // gives a null character past the end, so a closing quote in last place ends the
                // text as well.
                if (At(pos_) != u'\'')
                    break;
                ++pos_; // a doubled quote stands for one
            }
            value += c;
        }
        token_.kind = TokenKind::Text;
        token_.text = value;
    }

    void ReadDate()
    {
        const qsizetype start = pos_++;
        const qsizetype end = text_.indexOf(u'#', pos_);
        if (end < 0)
            Fail(start, TDBErrorText::FilterDateNotClosed());
        const QString body = text_.mid(pos_, end - pos_);
        pos_ = end + 1;
        TDateTime value = 0;
        if (!TFieldValue::TextToDateTime(body, value))
            Fail(start, TDBErrorText::FilterNotADate(body));
        token_.kind = TokenKind::Date;
        token_.number = value;
    }

    // Takes everything up to the first closing bracket as the name, spaces included and without
    // looking for keywords, so [Not] names a column. A name that contains a closing bracket cannot
    // be written.
    void ReadBracketName()
    {
        const qsizetype start = pos_++;
        const qsizetype end = text_.indexOf(u']', pos_);
        if (end < 0)
            Fail(start, TDBErrorText::FilterNameNotClosed());
        token_.kind = TokenKind::Name;
        token_.text = text_.mid(pos_, end - pos_);
        pos_ = end + 1;
    }

    void ReadNumber()
    {
        const qsizetype start = pos_;
        if (text_[pos_] == u'-' || text_[pos_] == u'+')
            ++pos_;
        while (At(pos_).isDigit() || At(pos_) == u'.')
            ++pos_;
        if (At(pos_) == u'e' || At(pos_) == u'E') {
            ++pos_;
            if (At(pos_) == u'-' || At(pos_) == u'+')
                ++pos_;
            while (At(pos_).isDigit())
                ++pos_;
        }
        bool ok = false;
        token_.kind = TokenKind::Number;
        // The C locale makes the dot the decimal sign whatever the user's settings, so a filter
        // text means the same everywhere.
        token_.number = QLocale::c().toDouble(text_.mid(start, pos_ - start), &ok);
        // A letter directly after the number is an error, so 12abc is not split into 12 and a
        // name; the message shows 12a, the number with its first wrong character.
        if (!ok || At(pos_).isLetter())
            Fail(start,
                TDBErrorText::FilterNotANumber(
                    text_.mid(start, pos_ - start + (At(pos_).isLetter() ? 1 : 0))));
    }

    void ReadWord()
    {
        const qsizetype start = pos_;
        while (At(pos_).isLetterOrNumber() || At(pos_) == u'_')
            ++pos_;
        const QString word = text_.mid(start, pos_ - start);
        static const QStringList keywords {QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
            QStringLiteral("LIKE"), QStringLiteral("IS"), QStringLiteral("NULL"), QStringLiteral("TRUE"),
            QStringLiteral("FALSE")};
        // Keywords are recognised in any case and stored in upper case, which IsWord depends on; a
        // name keeps its spelling.
        const QString upper = word.toUpper();
        if (keywords.contains(upper)) {
            token_.kind = TokenKind::Word;
            token_.text = upper;
        } else {
            token_.kind = TokenKind::Name;
            token_.text = word;
        }
    }

    // References, not copies: the text and the definitions must outlive the parser, which exists
    // only while the TFilterExpression constructor builds its root.
    const QString& text_;
    const TFieldDefs& defs_;
    qsizetype pos_ = 0;
    int depth_ = 0;
    Token token_;
};

} // namespace

// A parse error leaves through this constructor, so an expression that exists has a complete tree
// and Matches and Select need not test root_.
TFilterExpression::TFilterExpression(const QString& text, const TFieldDefs& defs)
    : root_(Parser(text, defs).ParseAll())
{
}

// Defined here because Node is complete only in this file, and freeing the root needs the complete
// type.
TFilterExpression::~TFilterExpression() = default;

bool TFilterExpression::Matches(const TRowStore& store, int slot) const
{
    return root_->Matches(store, slot);
}

void TFilterExpression::Select(const TRowStore& store, std::vector<TRowView::Slot>& rows) const
{
    root_->Select(store, rows);
}
