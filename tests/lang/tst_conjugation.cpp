#include "../testfiles.h"

#include "dict/dictionary.h"
#include "dict/dictionaryfile.h"
#include "lang/conjugation.h"
#include "lang/hebrewtext.h"
#include "lang/paradigm.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTest>

namespace {

Entry verbEntry(const QString &word, const QString &infinitive = QString())
{
    Entry verb(7);
    verb.setWord(word);
    verb.setWordType(Entry::Verb);
    if (!infinitive.isEmpty())
        verb.setText(Entry::TextInfinitive, infinitive);
    return verb;
}

// The forms of a verb entry, by grammar code.
QMultiMap<int, QString> formsOf(const QString &word, const QString &infinitive = QString())
{
    QMultiMap<int, QString> byCode;
    for (const Paradigm::Form &form : Conjugation::verbForms(verbEntry(word, infinitive)))
        byCode.insert(form.code, form.text);
    return byCode;
}

// Lines of a tab-separated table in tests/lang, comments and blank lines skipped.
QList<QStringList> table(const char *name)
{
    QFile file(QStringLiteral(VERBALON_SOURCE_DIR "/") + QLatin1String(name));
    QList<QStringList> rows;
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#'))
            rows.append(QString::fromUtf8(line).split(u'\t'));
    }
    return rows;
}

// The slots of paradigms.txt, in its order.
constexpr int Slots[]
    = {0x20, 0x10404, 0x10804, 0x11005, 0x11006, 0x10408, 0x10809, 0x1080A, 0x11008, 0x20005, 0x20006, 0x20009, 0x2000A,
        0x40404, 0x40805, 0x40806, 0x41005, 0x41006, 0x40408, 0x40808, 0x41008, 0x80005, 0x80006, 0x80008};

} // namespace

class TestConjugation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("verbalon.lang.debug=false")); }
    void paradigms_data();
    void paradigms();
    void readVerb_data();
    void readVerb();
    void verbsHaveTheirBinyanAndSlots_data();
    void verbsHaveTheirBinyanAndSlots();
    void storedInfinitiveAndUnknownBinyan();
};

// One table per root class (tests/lang/paradigms.txt): every cell of each
// verb's paradigm, as hspell reads it.
void TestConjugation::paradigms_data()
{
    QTest::addColumn<QStringList>("row");
    for (const QStringList &row : table("tests/lang/paradigms.txt")) {
        if (row.size() == 1 && row.first().startsWith(QLatin1String("##")))
            continue;
        QTest::newRow(qPrintable(row.value(0) + u' ' + row.value(2))) << row;
    }
}

void TestConjugation::paradigms()
{
    QFETCH(QStringList, row);
    QCOMPARE(row.size(), 3 + int(std::size(Slots)));
    const QString infinitive = row[1] == QLatin1String("-") ? QString() : row[1];
    QCOMPARE(Conjugation::binyanName(Conjugation::readVerb(row[0], infinitive).binyan), row[2]);
    const QMultiMap<int, QString> forms = formsOf(row[0], infinitive);
    for (size_t i = 0; i < std::size(Slots); ++i) {
        const QStringList found = forms.values(Slots[i]);
        const QString expected = row[3 + int(i)];
        QVERIFY2(found == (expected == QLatin1String("-") ? QStringList() : QStringList{expected}),
            qPrintable(QStringLiteral("slot 0x%1: %2 instead of %3")
                           .arg(Slots[i], 5, 16, QLatin1Char('0'))
                           .arg(found.join(u','), expected)));
    }
}

// clang-format off
void TestConjugation::readVerb_data()
{
    using namespace Conjugation;
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("infinitive");
    QTest::addColumn<int>("binyan");
    QTest::addColumn<bool>("ambiguous");
    // points: every binyan, spelt in full or not, the dagesh before the vowel or after
    QTest::newRow("Paal, dagesh first") << QString::fromUtf16(u"\u05DB\u05BC\u05B8\u05EA\u05B7\u05D1") << "" << int(Paal) << false;
    QTest::newRow("Piel without its yod") << u8("דִּבֵּר") << "" << int(Piel) << false;
    QTest::newRow("Piel, guttural") << u8("בֵּרַךְ") << "" << int(Piel) << false;
    QTest::newRow("Pual without its vav") << u8("סֻפַּר") << "" << int(Pual) << false;
    QTest::newRow("Hifil of four letters") << u8("הֵבִין") << "" << int(Hifil) << false;
    QTest::newRow("Hifil, yod first") << u8("הוֹשִׁיב") << "" << int(Hifil) << false;
    QTest::newRow("Hufal") << u8("הוּכְתַּב") << "" << int(Hufal) << false;
    QTest::newRow("Hufal without its vav") << u8("הֻכְתַּב") << "" << int(Hufal) << false;
    QTest::newRow("Hitpael") << u8("הִתְלַבֵּשׁ") << "" << int(Hitpael) << false;
    QTest::newRow("Nifal") << u8("נִכְתַּב") << "" << int(Nifal) << false;
    QTest::newRow("Nifal, nun first") << u8("נִגַּשׁ") << "" << int(Nifal) << false;
    QTest::newRow("Piel, nun first") << u8("נִשֵּׁק") << "" << int(Piel) << false;
    QTest::newRow("Piel, III-he") << u8("נִסָּה") << "" << int(Piel) << false;
    QTest::newRow("Paal, he first") << u8("הָלַךְ") << "" << int(Paal) << false;
    // the shin and sin dots hide no vowel, in either order
    QTest::newRow("shin dot first") << QString::fromUtf16(u"\u05E9\u05C1\u05B8\u05DE\u05B7\u05E8") << "" << int(Paal) << false;
    QTest::newRow("sin dot, second letter") << QString::fromUtf16(u"\u05E2\u05B8\u05E9\u05C2\u05B8\u05D4") << "" << int(Paal) << false;
    // letters with the infinitive the entry stores
    QTest::newRow("Paal against Piel") << u8("כתב") << u8("לכתוב") << int(Paal) << false;
    QTest::newRow("Piel by its yod") << u8("דיבר") << u8("לדבר") << int(Piel) << false;
    QTest::newRow("Hitpael") << u8("התלבש") << u8("להתלבש") << int(Hitpael) << false;
    QTest::newRow("Hifil, not Hitpael") << u8("התחיל") << u8("להתחיל") << int(Hifil) << false;
    QTest::newRow("Nifal") << u8("נכתב") << u8("להיכתב") << int(Nifal) << false;
    QTest::newRow("Nifal, yod first") << u8("נולד") << u8("להיוולד") << int(Nifal) << false;
    QTest::newRow("Hifil of I-nun III-he") << u8("הכה") << u8("להכות") << int(Hifil) << false;
    QTest::newRow("Paal of yeshev") << u8("ישב") << u8("לשבת") << int(Paal) << false;
    QTest::newRow("Paal, infinitive of its own") << u8("שכב") << u8("לשכב") << int(Paal) << false;
    // letters alone
    QTest::newRow("Hufal") << u8("הוכתב") << "" << int(Hufal) << false;
    QTest::newRow("Pual") << u8("דובר") << "" << int(Pual) << false;
    QTest::newRow("Paal") << u8("כתב") << "" << int(Paal) << false;
    QTest::newRow("Pual or Nifal") << u8("נוסה") << "" << int(Pual) << true;
    QTest::newRow("Nifal or Piel") << u8("ניגש") << "" << int(Nifal) << true;
    QTest::newRow("one letter") << u8("ק") << "" << int(UnknownBinyan) << false;
    QTest::newRow("empty") << QString() << "" << int(UnknownBinyan) << false;
}
// clang-format on

void TestConjugation::readVerb()
{
    QFETCH(QString, word);
    QFETCH(QString, infinitive);
    const Conjugation::Verb verb = Conjugation::readVerb(word, infinitive);
    QTEST(verb.binyan, "binyan");
    QTEST(verb.ambiguous, "ambiguous");
    if (infinitive.isEmpty())
        QCOMPARE(Conjugation::detectBinyan(word), verb.binyan);
}

// Every verb of the sample and of the bundled dictionary: the binyan its
// table gives, and every slot of its paradigm filled once with an
// unpointed form.
void TestConjugation::verbsHaveTheirBinyanAndSlots_data()
{
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QString>("binyanim");
    QTest::addColumn<int>("binyanCount");
    QTest::newRow("sample") << VERBALON_TEST_DATA_DIR "/hebrew.dic"
                            << "tests/lang/sample_binyanim.txt" << 7;
    QTest::newRow("bundled") << VERBALON_BIN_DIR "/hebrew.dic"
                             << "data/hebrew-binyanim.tsv" << 5;
}

void TestConjugation::verbsHaveTheirBinyanAndSlots()
{
    QFETCH(QString, dictionary);
    QFETCH(QString, binyanim);
    // a verb by word, or by word and infinitive where the table gives one
    QHash<QString, QString> expected;
    for (const QStringList &row : table(qPrintable(binyanim)))
        expected.insert(row.value(0) + u'\t' + row.value(1), row.value(2));
    Dictionary verbs;
    QCOMPARE(DictionaryFile(dictionary).load(verbs), DictionaryFile::Status::Ok);
    QSet<int> found;
    int count = 0;
    for (int i = 0; i < verbs.count(); ++i) {
        const Entry e = verbs.entryAt(i);
        if (e.wordType() != Entry::Verb)
            continue;
        ++count;
        const QString infinitive = e.text(Entry::TextInfinitive);
        const QString key
            = expected.contains(e.word() + u'\t' + infinitive) ? e.word() + u'\t' + infinitive : e.word() + u'\t';
        const int binyan = Conjugation::readVerb(e).binyan;
        QVERIFY2(Conjugation::binyanName(binyan) == expected.value(key), qPrintable(e.word() + u' ' + infinitive));
        found.insert(binyan);
        const QMultiMap<int, QString> byCode = formsOf(e.word(), infinitive);
        QCOMPARE(byCode.uniqueKeys().size(), byCode.size());
        for (const QString &form : byCode)
            QCOMPARE(HebrewText::unpointed(form), form);
    }
    QCOMPARE(count, expected.size());
    QTEST(int(found.size()), "binyanCount");
}

// A stored infinitive is shown as stored; a verb whose binyan nothing tells
// gets its dictionary form and a guessed past 3sg f.
void TestConjugation::storedInfinitiveAndUnknownBinyan()
{
    QCOMPARE(formsOf(u8("כָּתַב")).values(0x20), QStringList{u8("לכתוב")});
    QCOMPARE(formsOf(u8("כָּתַב"), u8("לִכְתֹּב")).values(0x20), QStringList{u8("לכתב")});
    const QMultiMap<int, QString> unknown = formsOf(u8("ק"));
    QCOMPARE(unknown.size(), 2);
    QCOMPARE(unknown.value(0x11006), u8("קה"));
}

QTEST_GUILESS_MAIN(TestConjugation)
#include "tst_conjugation.moc"
