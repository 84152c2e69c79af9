/*
 * Checks how whole numbers, dollar amounts and decimal strings are put into Hebrew words. Each of
 * the three tests has a table of inputs with the exact wording expected, and its test method
 * passes one row to the matching function and compares the text. The functions return std::string,
 * which said turns into QString for the comparison. The rows cover grammatical gender, the joining
 * vav, the forms of thousands, signs and both ends of the 64-bit range.
 */
#include "services/speech/hebrew_numbers.h"

#include <QTest>

#include <cstdint>
#include <limits>

using namespace dovrinel::hebrew;

// Lets Gender be a column type in a test table. The macro belongs at global scope, so the type is
// written with its full namespace.
Q_DECLARE_METATYPE(dovrinel::hebrew::Gender)

namespace {

// Reads the bytes as UTF-8, so the words must come back in that encoding to match.
QString said(const std::string& words)
{
    return QString::fromStdString(words);
}

}  // namespace

class TestHebrewNumbers : public QObject {
    Q_OBJECT

private slots:
    void numbersAreSpelled_data();
    void numbersAreSpelled();
    void dollarsTakeTheirNoun_data();
    void dollarsTakeTheirNoun();
    void decimalsAreSaidWithThePoint_data();
    void decimalsAreSaidWithThePoint();
};

// Gender changes the units and the teens, as in 1, 7 and 19, but not round tens, so the row for 20
// needs only one gender.
void TestHebrewNumbers::numbersAreSpelled_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<Gender>("gender");
    QTest::addColumn<QString>("words");
    const Gender f = Gender::feminine;
    const Gender m = Gender::masculine;
    QTest::newRow("0") << qint64(0) << f << "אפס";
    QTest::newRow("1 f") << qint64(1) << f << "אחת";
    QTest::newRow("1 m") << qint64(1) << m << "אחד";
    QTest::newRow("2 f") << qint64(2) << f << "שתיים";
    QTest::newRow("2 m") << qint64(2) << m << "שניים";
    QTest::newRow("7 f") << qint64(7) << f << "שבע";
    QTest::newRow("7 m") << qint64(7) << m << "שבעה";
    QTest::newRow("10 f") << qint64(10) << f << "עשר";
    QTest::newRow("10 m") << qint64(10) << m << "עשרה";
    // In the teens both words change with gender and no vav joins them, unlike 21 below.
    QTest::newRow("11 f") << qint64(11) << f << "אחת עשרה";
    QTest::newRow("12 m") << qint64(12) << m << "שנים עשר";
    QTest::newRow("12 f") << qint64(12) << f << "שתים עשרה";
    QTest::newRow("15 f") << qint64(15) << f << "חמש עשרה";
    QTest::newRow("19 f") << qint64(19) << f << "תשע עשרה";
    QTest::newRow("19 m") << qint64(19) << m << "תשעה עשר";
    QTest::newRow("20") << qint64(20) << f << "עשרים";
    QTest::newRow("21 f") << qint64(21) << f << "עשרים ואחת";
    QTest::newRow("21 m") << qint64(21) << m << "עשרים ואחד";
    QTest::newRow("22 m") << qint64(22) << m << "עשרים ושניים";
    QTest::newRow("99 f") << qint64(99) << f << "תשעים ותשע";
    QTest::newRow("99 m") << qint64(99) << m << "תשעים ותשעה";
    QTest::newRow("100") << qint64(100) << f << "מאה";
    QTest::newRow("101 f") << qint64(101) << f << "מאה ואחת";
    QTest::newRow("101 m") << qint64(101) << m << "מאה ואחד";
    QTest::newRow("110 m") << qint64(110) << m << "מאה ועשרה";
    QTest::newRow("200") << qint64(200) << f << "מאתיים";
    // The count of hundreds stays feminine although masculine is asked for, because the word for
    // hundred is itself feminine.
    QTest::newRow("300") << qint64(300) << m << "שלוש מאות";
    QTest::newRow("999 m") << qint64(999) << m << "תשע מאות תשעים ותשעה";
    QTest::newRow("1000") << qint64(1000) << m << "אלף";
    QTest::newRow("1001 m") << qint64(1001) << m << "אלף ואחד";
    // The vav goes before the last part only, here the two hundred. In 1234 below the hundreds and
    // tens have none and just the four takes it.
    QTest::newRow("1200") << qint64(1200) << m << "אלף ומאתיים";
    QTest::newRow("1234 m") << qint64(1234) << m << "אלף מאתיים שלושים וארבעה";
    QTest::newRow("2000") << qint64(2000) << m << "אלפיים";
    // Three to ten thousand use the construct count with the plural noun; from 11000 on the noun
    // is singular.
    QTest::newRow("3000") << qint64(3000) << m << "שלושת אלפים";
    QTest::newRow("8000") << qint64(8000) << m << "שמונת אלפים";
    QTest::newRow("10000") << qint64(10000) << m << "עשרת אלפים";
    QTest::newRow("11000") << qint64(11000) << f << "אחד עשר אלף";
    QTest::newRow("21000") << qint64(21000) << f << "עשרים ואחד אלף";
    // The count of thousands is masculine whatever gender is asked for, while the final one
    // follows the request and is feminine.
    QTest::newRow("21001 f") << qint64(21001) << f << "עשרים ואחד אלף ואחת";
    QTest::newRow("100000") << qint64(100000) << m << "מאה אלף";
    // A single million is said without a count, and two million take the construct form.
    QTest::newRow("1000000") << qint64(1000000) << m << "מיליון";
    QTest::newRow("1000005 m") << qint64(1000005) << m << "מיליון וחמישה";
    QTest::newRow("2000000") << qint64(2000000) << m << "שני מיליון";
    QTest::newRow("3000000000") << qint64(3000000000) << m << "שלושה מיליארד";
    // Nine groups a scale that goes up by thousands through to 10^18. Each group places its own
    // vav, as in 223 and 36, so the rule for the last part holds inside groups too.
    QTest::newRow("largest bank") << std::numeric_limits<qint64>::max() << m
                                  << "תשעה טריליון מאתיים עשרים ושלושה ביליארד שלוש מאות שבעים ושניים ביליון "
                                     "שלושים ושישה מיליארד שמונה מאות חמישים וארבעה מיליון "
                                     "שבע מאות שבעים וחמישה אלף שמונה מאות ושבעה";
    QTest::newRow("-1 f") << qint64(-1) << f << "מינוס אחת";
    QTest::newRow("-21 m") << qint64(-21) << m << "מינוס עשרים ואחד";
    // This value has no positive counterpart in 64 bits, so negating it as a signed number would
    // overflow. The words differ from the largest value only by the minus and the final eight.
    QTest::newRow("smallest int64") << std::numeric_limits<qint64>::min() << m
                                    << "מינוס תשעה טריליון מאתיים עשרים ושלושה ביליארד שלוש מאות שבעים ושניים ביליון "
                                       "שלושים ושישה מיליארד שמונה מאות חמישים וארבעה מיליון "
                                       "שבע מאות שבעים וחמישה אלף שמונה מאות ושמונה";
}

void TestHebrewNumbers::numbersAreSpelled()
{
    QFETCH(qint64, number);
    QFETCH(Gender, gender);
    QFETCH(QString, words);
    QCOMPARE(said(numberInWords(number, gender)), words);
}

// Amounts take masculine numbers and the noun stays singular. One and two are special: one follows
// the noun, and two stands before it in the construct form.
void TestHebrewNumbers::dollarsTakeTheirNoun_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("0") << qint64(0) << "אפס דולר";
    QTest::newRow("1 follows the noun") << qint64(1) << "דולר אחד";
    QTest::newRow("2 in the construct form") << qint64(2) << "שני דולר";
    QTest::newRow("3 masculine") << qint64(3) << "שלושה דולר";
    QTest::newRow("10") << qint64(10) << "עשרה דולר";
    QTest::newRow("12") << qint64(12) << "שנים עשר דולר";
    QTest::newRow("25") << qint64(25) << "עשרים וחמישה דולר";
    QTest::newRow("990") << qint64(990) << "תשע מאות ותשעים דולר";
    QTest::newRow("1000") << qint64(1000) << "אלף דולר";
    QTest::newRow("1001") << qint64(1001) << "אלף ואחד דולר";
    QTest::newRow("5000") << qint64(5000) << "חמשת אלפים דולר";
    QTest::newRow("-10") << qint64(-10) << "מינוס עשרה דולר";
    QTest::newRow("largest bank") << std::numeric_limits<qint64>::max()
                                  << "תשעה טריליון מאתיים עשרים ושלושה ביליארד שלוש מאות שבעים ושניים ביליון "
                                     "שלושים ושישה מיליארד שמונה מאות חמישים וארבעה מיליון "
                                     "שבע מאות שבעים וחמישה אלף שמונה מאות ושבעה דולר";
}

void TestHebrewNumbers::dollarsTakeTheirNoun()
{
    QFETCH(qint64, amount);
    QFETCH(QString, words);
    QCOMPARE(said(dollarsInWords(amount)), words);
}

// The whole part is read as a feminine number and the digits after the point one at a time, so
// 0.05 ends in zero, five. A zero after the point is still said.
void TestHebrewNumbers::decimalsAreSaidWithThePoint_data()
{
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("words");
    QTest::newRow("a chance") << "44.2" << "ארבעים וארבע נקודה שתיים";
    QTest::newRow("a teen") << "14.2" << "ארבע עשרה נקודה שתיים";
    QTest::newRow("zero after the point") << "100.0" << "מאה נקודה אפס";
    QTest::newRow("two decimals") << "0.05" << "אפס נקודה אפס חמש";
    QTest::newRow("a whole number") << "21" << "עשרים ואחת";
    QTest::newRow("hyphen minus") << "-8.8" << "מינוס שמונה נקודה שמונה";
    // The escape takes exactly four hex digits, so the 8 after it is the number's first digit.
    // This typographic minus must read the same as the plain hyphen above.
    QTest::newRow("minus sign") << "\u22128.8" << "מינוס שמונה נקודה שמונה";
    // A plus sign is accepted but not spoken.
    QTest::newRow("plus sign") << "+1.7" << "אחת נקודה שבע";
    // Text that is not a complete decimal comes back unchanged, including digits with a point and
    // nothing after it.
    QTest::newRow("not a number") << "abc" << "abc";
    QTest::newRow("a point and nothing after") << "1." << "1.";
    QTest::newRow("empty") << "" << "";
}

void TestHebrewNumbers::decimalsAreSaidWithThePoint()
{
    QFETCH(QString, decimal);
    QFETCH(QString, words);
    // toStdString encodes as UTF-8, so the typographic minus reaches the function as three bytes,
    // not one character.
    QCOMPARE(said(decimalInWords(decimal.toStdString())), words);
}

// These tests call plain functions and need no event loop, so they run without an application
// object.
QTEST_APPLESS_MAIN(TestHebrewNumbers)
#include "tst_hebrew_numbers.moc"
