#include "input/style.h"
#include "views/trainer.h"

#include "input/keymappinglineedit.h"

#include "../guihelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

class TestTrainer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void returnBeforeAnyWordDoesNothing();
    void answerShownGreenOrRed_data();
    void answerShownGreenOrRed();
    void lastWordThenNoMoreWords();

private:
    QString ask(int id, bool foreignShown);
    void answer(const QString &text);
    template <typename T> T *child(const char *name) const { return m_trainer->findChild<T *>(QLatin1String(name)); }

    Dictionary m_dictionary;
    QRandomGenerator m_random{4711};
    std::unique_ptr<Trainer> m_trainer;
};

void TestTrainer::init()
{
    m_dictionary.clear();
    m_dictionary.setAttribute("NAME", "Hebrew");
    m_dictionary.setAttribute("USER", "en,de");
    auto add = [this](int id, const char *word, int type, const char *translation, int f, int b) {
        Entry e = makeEntry(id, QString::fromUtf8(word), type, 0, QString::fromUtf8(translation));
        e.setLearnCounters(qint8(f), qint8(b));
        m_dictionary.insertEntry(e);
    };
    add(1, "הָלַךְ", Entry::Verb, "to go, to walk", 3, 3);
    add(2, "שָׁמַר", Entry::Verb, "to keep", 0, 0);
    add(3, "סֵפֶר", Entry::Noun, "book", 10, 12);
    add(4, "סַפָּר", Entry::Noun, "barber", -1, 5);
    add(5, "סְפַר", Entry::Noun, "border, book", -1, -1);
    add(6, "סִיפֵּר", Entry::Verb, "to tell", 1, 0);
    add(7, "מוֹרֶה", Entry::Noun, "teacher", 0, 1);
    add(8, "מוֹרָה", Entry::Noun, "teacher", 2, 2);
    add(9, "שָׁמַר", Entry::Noun, "to keep", 0, 0);
    m_trainer = std::make_unique<Trainer>(QStringLiteral(":icons/"), &m_dictionary, &m_random);
    m_trainer->show();
    QApplication::setActiveWindow(m_trainer.get());
}

void TestTrainer::cleanup()
{
    m_trainer.reset();
}

void TestTrainer::returnBeforeAnyWordDoesNothing()
{
    PromptScript script;
    QTest::keyClick(child<QLineEdit>("answerEdit"), Qt::Key_Return);
    QVERIFY(script.asked.isEmpty());
    QVERIFY(!m_trainer->drill().hasQuestion());
    QCOMPARE(m_dictionary.entryById(1).learnedForward(), qint8(3));
}

QString TestTrainer::ask(int id, bool foreignShown)
{
    // ask exactly this word in this direction: the only one in the list,
    // with counters 0 for the asked direction and 10 for the other
    for (int i = 0; i < m_dictionary.count(); ++i) {
        if (m_dictionary.idAt(i) != id)
            m_dictionary.setLearnCounters(m_dictionary.idAt(i), -1, -1);
    }
    m_dictionary.setLearnCounters(id, foreignShown ? 0 : 10, foreignShown ? 10 : 0);
    child<QPushButton>("resetButton")->click();
    const Drill::Question &question = m_trainer->drill().question();
    if (question.entry.id() != id || (question.direction == Direction::Forward) != foreignShown)
        return QStringLiteral("(the trainer asked something else)");
    return child<QLineEdit>("questionEdit")->text();
}

void TestTrainer::answer(const QString &text)
{
    auto *edit = child<QLineEdit>("answerEdit");
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void TestTrainer::answerShownGreenOrRed_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("foreignShown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("correct");
    QTest::newRow("a meaning, right") << 1 << true << "go" << true;
    QTest::newRow("a word, wrong") << 3 << false << QString::fromUtf8("ספרים") << false;
}

// The answer line shows what the entry has, green or red, and the question
// line the pointed word.
void TestTrainer::answerShownGreenOrRed()
{
    QFETCH(int, id);
    QFETCH(bool, foreignShown);
    QFETCH(bool, correct);
    QFETCH(QString, typed);
    const Entry before = m_dictionary.entryById(id);
    QVERIFY(!ask(id, foreignShown).startsWith("(the trainer"));
    answer(typed);
    auto *edit = child<QLineEdit>("answerEdit");
    QCOMPARE(edit->palette().color(QPalette::Text), correct ? Style::foundColor() : Style::notFoundColor());
    QCOMPARE(edit->text(), foreignShown ? before.translation() : before.word());
    if (foreignShown)
        QCOMPARE(child<QLineEdit>("questionEdit")->text(), before.word());
}

void TestTrainer::lastWordThenNoMoreWords()
{
    PromptScript script;
    QCOMPARE(ask(3, true), QString::fromUtf8("סֵפֶר"));
    answer(" book "); // blanks around a right answer do not make it wrong
    QCOMPARE(child<QLineEdit>("answerEdit")->palette().color(QPalette::Text), Style::foundColor());
    QVERIFY(script.asked.isEmpty());
    QTest::keyClick(child<QLineEdit>("answerEdit"), Qt::Key_Return);
    QCOMPARE(script.titles(), QStringList{"No more words"});
    QVERIFY(script.asked.first().text.endsWith("1 asked, 1 right"));
}

QTEST_MAIN(TestTrainer)
#include "tst_trainer.moc"
