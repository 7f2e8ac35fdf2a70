#include "../exchange/servers.h"
#include "../testfiles.h"

#include "model/dictionary.h"
#include "files/dictionaryfile.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <csignal>

namespace {
const QString Here = QStringLiteral(VERBALON_SOURCE_DIR "/tests/exchange");
}

// The exchange commands of the tool: what they print and their exit codes
// (what the runs do is tested with the runs).
class TestCliExchange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void commands_data();
    void commands();
    void interruptedSyncLeavesNothingBehind();
    void ftpGoesToNoProxy();
    void interruptedUploadEndsAtOnceAndSaysSo();

private:
    CliRun cli(QStringList args, const QStringList &environment = {}) const;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    TestServer m_http;
    TestServer m_ftp;
    QString m_changedWord;
};

void TestCliExchange::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(path("server")) && QDir().mkpath(path("ftp")));
    QVERIFY(m_http.startScript(Here + "/httpserver.py", {path("server")}));
    QVERIFY(m_ftp.startScript(Here + "/ftpserver.py", {path("ftp")}));
    writeFile(path("password"), "secret\n");
}

void TestCliExchange::init()
{
    QDir(path("local")).removeRecursively();
    fillFolder(path("local"), {"hebrew.dic", "russian.dic", "farsi.dic", "arabic.dic"});
    for (const char *folder : {"server", "server/private", "ftp/a/b", "ftp/denied"})
        fillFolder(path(folder), {"hebrew.dic", "arabic.dic", "farsi.dic"});
    QDir().mkpath(path("nolist"));
    writeFile(path("server/empty/dicts.dic"), "# Dictionary META File: list of languages\n");
    // the server's copy lacks the learner's first entries, one of them trained
    Dictionary fewer;
    QCOMPARE(DictionaryFile(path("server/hebrew.dic")).load(fewer), DictionaryFile::Status::Ok);
    Dictionary few;
    QDir().mkpath(path("server/few"));
    few.insertEntry(fewer.entryById(fewer.maxId()));
    QVERIFY(DictionaryFile(path("server/few/hebrew.dic")).save(few));
    fillFolder(path("server/few"), {"farsi.dic"});
    QFile::copy(path("server/dicts.dic"), path("server/few/dicts.dic"));
    // since the copy last received: the learner edited the first entry, the server the second
    Dictionary edited, changed;
    QCOMPARE(DictionaryFile(path("server/hebrew.dic")).load(edited), DictionaryFile::Status::Ok);
    QCOMPARE(DictionaryFile(path("server/hebrew.dic")).load(changed), DictionaryFile::Status::Ok);
    Entry mine = edited.entryAt(0);
    mine.setTranslation("my own meaning");
    edited.replaceEntry(mine);
    Entry theirs = changed.entryAt(1);
    theirs.setTranslation("the server's meaning");
    changed.replaceEntry(theirs);
    QVERIFY(DictionaryFile(path("edited.dic")).save(edited) && DictionaryFile(path("changed.dic")).save(changed));
    m_changedWord = theirs.word();
}

CliRun TestCliExchange::cli(QStringList args, const QStringList &environment) const
{
    for (QString &text : args)
        text.replace("{http}", QStringLiteral("http://127.0.0.1:%1").arg(m_http.port()))
            .replace("{ftp}", QStringLiteral("ftp://127.0.0.1:%1").arg(m_ftp.port()))
            .replace("{dir}", m_dir.path());
    return runCli(args, QByteArray(), environment);
}

// clang-format off
void TestCliExchange::commands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("out"); // the lines, each cut after its second field
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err"); // what standard error says, if anything
    const QStringList data = {"--data", "{dir}/local"};
    const QStringList login = {"--user", "user", "--password-file", "{dir}/password"};
    QTest::newRow("update: the files both lists hold") << QStringList{"update"} + data + QStringList{"{http}"} << QStringList{"updated\thebrew.dic", "updated\tarabic.dic", "updated\tfarsi.dic"} << 0 << "";
    QTest::newRow("update: one file missing") << QStringList{"update"} + data + QStringList{"{http}", "hebrew.dic", "russian.dic"} << QStringList{"updated\thebrew.dic", "failed\trussian.dic\tnot found (HTTP 404)"} << 1 << "";
    QTest::newRow("update: a password in the address is not printed") << QStringList{"update"} + data + QStringList{"http://user:topsecret@127.0.0.1:1/x"} << QStringList() << 1 << "http://127.0.0.1:1/x: the server refused the connection";
    QTest::newRow("update: a list that names nothing here") << QStringList{"update"} + data + QStringList{"{http}/empty"} << QStringList() << 1 << "the list names none of the dictionaries";
    QTest::newRow("update: deletions wait for a yes") << QStringList{"update"} + data + QStringList{"{http}/few", "hebrew.dic", "farsi.dic"} << QStringList{"failed\thebrew.dic\tnot changed: the update would delete", "updated\tfarsi.dic"} << 1 << "";
    QTest::newRow("update: deletions allowed, each said") << QStringList{"update", "--allow-deletions"} + data + QStringList{"{http}/few", "hebrew.dic"} << QStringList{"updated\thebrew.dic", "deleted\thebrew.dic"} << 0 << "";
    QTest::newRow("update: no list in the data folder") << QStringList{"update", "--data", "{dir}/nolist", "{http}"} << QStringList() << 1 << "no list of dictionaries";
    QTest::newRow("update: a bad timeout") << QStringList{"update", "--timeout", "0"} + data + QStringList{"{http}"} << QStringList() << 2 << "--timeout";
    QTest::newRow("export: the files, then the list") << QStringList{"export-masters"} + data + login + QStringList{"{ftp}/a/b", "hebrew.dic"} << QStringList{"sent\thebrew.dic", "sent\tdicts.dic"} << 0 << "";
    QTest::newRow("export: a list the server withholds is no missing list") << QStringList{"export-masters"} + data + login + QStringList{"{ftp}/denied", "hebrew.dic"} << QStringList() << 1 << "Permission denied";
    QTest::newRow("merge: no such local file") << QStringList{"merge", "{dir}/none.dic", "{dir}/server/hebrew.dic", "{dir}/out.dic"} << QStringList() << 1 << "no such file";
    QTest::newRow("merge: a folder as the local file") << QStringList{"merge", "{dir}/server", "{dir}/server/hebrew.dic", "{dir}/out.dic"} << QStringList() << 1 << "not a regular file";
    QTest::newRow("merge: not a dictionary coming") << QStringList{"merge", "{dir}/local/hebrew.dic", "{dir}/password", "{dir}/out.dic"} << QStringList() << 1 << "not a dictionary";
    QTest::newRow("merge: deletions wait for a yes") << QStringList{"merge", "{dir}/local/hebrew.dic", "{dir}/server/few/hebrew.dic", "{dir}/out.dic"} << QStringList() << 1 << "--allow-deletions";
    QTest::newRow("merge: into a third file") << QStringList{"merge", "{dir}/local/hebrew.dic", "{dir}/server/hebrew.dic", "{dir}/out.dic"} << QStringList() << 0 << "";
    QTest::newRow("merge: three ways, each side's edit kept, the server's said") << QStringList{"merge", "--base", "{dir}/server/hebrew.dic", "{dir}/edited.dic", "{dir}/changed.dic", "{dir}/out.dic"} << QStringList{"replaced\tedited.dic\t{changed}"} << 0 << "";
    QTest::newRow("merge: a base that is no dictionary") << QStringList{"merge", "--base", "{dir}/password", "{dir}/edited.dic", "{dir}/changed.dic", "{dir}/out.dic"} << QStringList() << 1 << "not a dictionary";
}
// clang-format on

void TestCliExchange::commands()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, out);
    QFETCH(QString, err);
    QFile::remove(path("out.dic"));
    const CliRun run = cli(args);
    QStringList lines = run.lines();
    // one "deleted" line per deleted entry: the first stands for them all
    const qsizetype deleted = lines.indexOf(QRegularExpression("deleted\t.*"));
    if (deleted >= 0)
        lines = lines.mid(0, deleted + 1);
    QCOMPARE(lines.size(), out.size());
    for (int i = 0; i < out.size(); ++i)
        QVERIFY2(lines[i].startsWith(QString(out[i]).replace("{changed}", m_changedWord)), qPrintable(lines[i]));
    QTEST(run.exitCode, "exitCode");
    QVERIFY2(QString::fromUtf8(run.err).contains(err), run.err.constData());
    QVERIFY(!run.err.contains("secret"));
    QCOMPARE(QFile::exists(path("out.dic")), run.exitCode == 0 && args.first() == "merge");
    if (QTest::currentDataTag() == QLatin1String("merge: three ways, each side's edit kept, the server's said")) {
        Dictionary merged;
        QCOMPARE(DictionaryFile(path("out.dic")).load(merged), DictionaryFile::Status::Ok);
        QCOMPARE(merged.findByMeaning("my own meaning").size(), 1);
        QCOMPARE(merged.findByMeaning("the server's meaning").size(), 1);
    }
}

// SIGTERM during a sync: adb is killed and the temporary folder goes.
void TestCliExchange::interruptedSyncLeavesNothingBehind()
{
    fillFolder(path("device"), {"hebrew.dic"});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VERBALON_ADB", Here + "/fake-adb.sh");
    env.insert("FAKE_ADB_DEVICE", path("device"));
    env.insert("FAKE_ADB_MODE", "hang");
    env.insert("FAKE_ADB_LOG", path("adb.log"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VERBALON_BIN_DIR "/verbalon-cli"), {"device-sync", "--data", path("local")});
    QTRY_VERIFY_WITH_TIMEOUT(readAll(path("adb.log")).contains(' '), 30000);
    const QList<QByteArray> started = readAll(path("adb.log")).trimmed().split(' ');
    ::kill(pid_t(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 128 + SIGTERM);
    // the adb stand-in goes with its group, if not at the very moment the tool ends
    QTRY_VERIFY(!QFileInfo::exists(QString::fromLocal8Bit("/proc/" + started[0])));
    QVERIFY(!QFileInfo::exists(QFileInfo(QString::fromLocal8Bit(started[1])).path()));
}

// An FTP proxy from the environment gets neither the login nor the files:
// the export goes to the server itself.
void TestCliExchange::ftpGoesToNoProxy()
{
    QTcpServer proxy;
    QVERIFY(proxy.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(proxy.serverPort());
    const CliRun run = cli({"export-masters", "--data", "{dir}/local", "--timeout", "3", "--user", "user",
                               "--password-file", "{dir}/password", "{ftp}/a/b", "hebrew.dic"},
        {"ftp_proxy=" + address, "all_proxy=" + address, "ALL_PROXY=" + address});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!proxy.waitForNewConnection(0));
}

// Two SIGTERMs during an upload the server never acknowledges: the tool
// ends at once (not after the stall time), says how the file went, and
// leaves no lock.
void TestCliExchange::interruptedUploadEndsAtOnceAndSaysSo()
{
    QFile::copy(path("local/hebrew.dic"), path("local/hold.dic"));
    QProcess process;
    process.start(QStringLiteral(VERBALON_BIN_DIR "/verbalon-cli"),
        {"export-masters", "--data", path("local"), "--user", "user", "--password-file", path("password"),
            QStringLiteral("ftp://127.0.0.1:%1/a/b").arg(m_ftp.port()), "hold.dic"});
    QVERIFY(process.waitForStarted());
    // the signals come once the upload is under way, however slow the start
    QVERIFY(QTest::qWaitFor([this] { return QFile::exists(path("ftp/a/b/hold.dic.held")); }, 30000));
    QElapsedTimer timer;
    timer.start();
    ::kill(pid_t(process.processId()), SIGTERM);
    QTest::qWait(5);
    ::kill(pid_t(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(10000));
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(process.exitCode(), 128 + SIGTERM);
    QCOMPARE(process.readAllStandardOutput(), QByteArray("failed\thold.dic\tcancelled\n"));
    QVERIFY(!QFile::exists(path("local/.exchange.lock")));
}

QTEST_GUILESS_MAIN(TestCliExchange)
#include "tst_cliexchange.moc"
