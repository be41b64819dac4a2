// Starting mivora-pinyin where no window can be shown, because no display is
// named or because the one named cannot be opened: one line that says so
// and points to the filter and the screenshot script, and exit status 1,
// instead of Qt's abort.
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

namespace {

// A display number no X server here uses: the test makes sure of it.
const QString DisplayWithoutServer = QStringLiteral(":7391");

}  // namespace

class TLaunchTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void withoutDisplaySaysSoInOneLine_data() {
    QTest::addColumn<QString>("Display");         // null: not set
    QTest::addColumn<QString>("WaylandDisplay");  // null: not set
    QTest::addColumn<QString>("Reason");
    QTest::newRow("nothing set")
        << QString() << QString() << "neither DISPLAY nor WAYLAND_DISPLAY";
    // An empty variable names no display either.
    QTest::newRow("empty DISPLAY")
        << QString("") << QString() << "neither DISPLAY nor WAYLAND_DISPLAY";
    // These two used to end in Qt's abort (exit status 134) and its advice
    // to reinstall the application.
    QTest::newRow("DISPLAY with no server there")
        << DisplayWithoutServer << QString()
        << "DISPLAY=" + DisplayWithoutServer + " cannot be opened";
    QTest::newRow("only WAYLAND_DISPLAY, no Wayland platform plugin")
        << QString() << QString("mivora-no-such-wayland")
        << "WAYLAND_DISPLAY=mivora-no-such-wayland cannot be opened";
  }

  void withoutDisplaySaysSoInOneLine() {
    QFETCH(QString, Display);
    QFETCH(QString, WaylandDisplay);
    QFETCH(QString, Reason);
    const QString Socket = "/tmp/.X11-unix/X" + DisplayWithoutServer.mid(1);
    if (QFileInfo::exists(Socket))
      QSKIP(qPrintable(Socket + " exists: an X server may run there"));

    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char* Name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
      Environment.remove(QString::fromLatin1(Name));
    if (!Display.isNull()) Environment.insert("DISPLAY", Display);
    if (!WaylandDisplay.isNull())
      Environment.insert("WAYLAND_DISPLAY", WaylandDisplay);

    QProcess Program;
    Program.setProcessEnvironment(Environment);
    Program.start(MIVORA_PINYIN_BINARY, QStringList());
    QVERIFY(Program.waitForFinished(30000));

    QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(Program.exitCode(), 1);
    QVERIFY(Program.readAllStandardOutput().isEmpty());
    const QString Message = QString::fromUtf8(Program.readAllStandardError());
    QCOMPARE(Message.count('\n'), 1);
    QVERIFY(Message.startsWith("mivora-pinyin: no display ("));
    QVERIFY(Message.endsWith('\n'));
    QVERIFY2(Message.contains(Reason), qPrintable(Message));
    QVERIFY2(Message.contains("echo 汉字转拼音 | pinyin"), qPrintable(Message));
    // The installed window names nothing of the source tree.
    QVERIFY2(!Message.contains("tools/"), qPrintable(Message));
    QVERIFY2(Message.contains("mivora-pinyin-cli"), qPrintable(Message));
  }
};

QTEST_GUILESS_MAIN(TLaunchTest)
#include "LaunchTest.moc"
