// The control layer under the window: the banner's JPEG decoding (at the
// first paint, by libjpeg, and harmless on damaged files), the GBK text of
// memos, and the skin component.
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#include "app/vcl/Button.h"
#include "app/vcl/Image.h"
#include "app/vcl/Jpeg.h"
#include "app/vcl/Memo.h"
#include "app/vcl/Panel.h"
#include "app/vcl/SkinData.h"

namespace {

const QString Banner = QStringLiteral(":/resources/banner.jpg");
const QString Skin = QStringLiteral(":/resources/skin.qss");

// Yields an empty array when the resource cannot be opened, so the rows built from it in the
// damage table would then hold empty or truncated bytes.
QByteArray BannerBytes() {
  QFile File(Banner);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// The banner with the size in its frame header replaced.
QByteArray BannerClaiming(quint16 Width, quint16 Height) {
  // Works on a copy of the banner's bytes, so the resource itself is never altered.
  QByteArray Bytes = BannerBytes();
  // Looks for the first SOF0 frame marker (FF C0); a file without one comes back empty instead of
  // half patched.
  const qsizetype Frame = Bytes.indexOf(QByteArray("\xFF\xC0", 2));
  if (Frame < 0) return {};
  // After the marker come a two-byte length and a one-byte precision, so height sits big-endian at
  // offsets 5 and 6 and width at 7 and 8: 30000 is 0x7530 and is written as 0x75 then 0x30.
  Bytes[Frame + 5] = char(Height >> 8);
  Bytes[Frame + 6] = char(Height & 0xFF);
  Bytes[Frame + 7] = char(Width >> 8);
  Bytes[Frame + 8] = char(Width & 0xFF);
  return Bytes;
}

// Colours are compared by kind, loosely enough for JPEG's small errors.
bool Green(QColor C) {
  // A green channel must beat red by over 80 and blue by over 50: (20, 200, 40) passes, since 200
  // > 100 and 200 > 90.
  return C.green() > C.red() + 80 && C.green() > C.blue() + 50;
}
bool White(QColor C) {
  return C.red() >= 235 && C.green() >= 235 && C.blue() >= 235;
}
bool Red(QColor C) { return C.red() > 180 && C.green() < 80 && C.blue() < 80; }
bool Dark(QColor C) { return C.red() < 60 && C.green() < 60 && C.blue() < 60; }

bool Looks(QColor C, const QString& Kind) {
  if (Kind == "green") return Green(C);
  if (Kind == "white") return White(C);
  if (Kind == "red") return Red(C);
  if (Kind == "dark") return Dark(C);
  // An unknown kind never matches, so a misspelled Expected value fails its row instead of
  // passing.
  return false;
}

}  // namespace

// QtTest runs each private slot as a test, and a slot named with _data supplies the rows that its
// namesake reads with QFETCH.
class TControlsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // --- the banner picture -------------------------------------------------

  void bannerIsDecodedAtItsNaturalSize() {
    Vcl::TJPEGImage Picture;
    Picture.LoadFromFile(Banner);
    QCOMPARE(Picture.Width(), 619);
    QCOMPARE(Picture.Height(), 93);
    // Loading has read only the header: the size is already known while the pixels are not yet
    // decoded.
    QVERIFY(!Picture.Decoded());
    const QImage& Bitmap = Picture.Bitmap();
    QCOMPARE(Bitmap.size(), QSize(619, 93));
    QCOMPARE(Bitmap.format(), QImage::Format_RGB888);
  }

  void bannerShowsStripMascotAndWordmark_data() {
    QTest::addColumn<QPoint>("At");
    QTest::addColumn<QString>("Expected");
    // Each row pairs a pixel of the banner with the kind of colour Looks must see there.
    QTest::newRow("strip is green at the top") << QPoint(600, 2) << "green";
    QTest::newRow("strip fades to white") << QPoint(600, 91) << "white";
    QTest::newRow("mascot's red head") << QPoint(54, 20) << "red";
    QTest::newRow("mascot's black belly") << QPoint(54, 62) << "dark";
    QTest::newRow("white wordmark on green") << QPoint(118, 30) << "white";
  }

  void bannerShowsStripMascotAndWordmark() {
    QFETCH(QPoint, At);
    QFETCH(QString, Expected);
    Vcl::TJPEGImage Picture;
    Picture.LoadFromFile(Banner);
    const QColor Pixel = Picture.Bitmap().pixelColor(At);
    // On failure the message shows the pixel's actual colour name.
    QVERIFY2(Looks(Pixel, Expected), qPrintable(Pixel.name()));
  }

  // The picture is decoded by the first paint, drawn from the control's
  // corner unscaled and cut off at the control's right edge.
  void imageDecodesAtFirstPaintAndClips() {
    Vcl::TImage Image;
    // The control is ten pixels narrower than the 619-pixel banner, so the right column shows
    // clipping, not scaling.
    Image.resize(609, 93);
    Image.SetPicture(Banner);
    QVERIFY(!Image.Picture().Decoded());
    const QImage Shown = Image.grab().toImage();
    QVERIFY(Image.Picture().Decoded());
    const QImage& Bitmap = Image.Picture().Bitmap();
    QCOMPARE(Shown.width(), 609);
    for (const QPoint At :
         {QPoint(0, 0), QPoint(54, 20), QPoint(608, 40), QPoint(608, 92)})
      QCOMPARE(Shown.pixelColor(At), Bitmap.pixelColor(At));
  }

  void autoSizeTakesThePictureSize() {
    Vcl::TImage Image;
    Image.resize(10, 10);
    // AutoSize is switched on before the picture arrives, so the picture's size replaces the 10 by
    // 10 size.
    Image.SetAutoSize(true);
    Image.SetPicture(Banner);
    QCOMPARE(Image.size(), QSize(619, 93));
  }

  // A damaged or missing picture leaves the control blank and everything
  // else working; a readable part of a truncated file is still shown.
  void damagedPictureLeavesImageBlank_data() {
    QTest::addColumn<QByteArray>("Bytes");
    // Missing tells the missing file apart from the empty one, since both rows carry empty bytes.
    QTest::addColumn<bool>("Missing");
    // An invalid QSize means the picture reports 0 by 0 and the control keeps its own size.
    QTest::addColumn<QSize>("Size");
    QTest::addColumn<bool>("Shown");
    const QByteArray Whole = BannerBytes();
    QTest::newRow("missing file") << QByteArray() << true << QSize() << false;
    QTest::newRow("empty file") << QByteArray() << false << QSize() << false;
    QTest::newRow("not a JPEG")
        << QByteArray("GIF89a and then some") << false << QSize() << false;
    QTest::newRow("header cut short")
        << Whole.left(100) << false << QSize() << false;
    QTest::newRow("scan data cut short")
        << Whole.left(Whole.size() / 3) << false << QSize(619, 93) << true;
    QTest::newRow("scan data garbled")
        << Whole.left(Whole.size() / 2) + QByteArray(4000, '\xFF') << false
        << QSize(619, 93) << true;
    // A few bytes claiming gigabytes of pixels are refused unread.
    QTest::newRow("size too large to hold")
        << BannerClaiming(30000, 30000) << false << QSize() << false;
  }

  void damagedPictureLeavesImageBlank() {
    QFETCH(QByteArray, Bytes);
    QFETCH(bool, Missing);
    QFETCH(QSize, Size);
    QFETCH(bool, Shown);
    QTemporaryDir Folder;
    const QString Path = Folder.filePath("banner.jpg");
    // For the missing-file row nothing is written, so SetPicture gets a path that does not exist.
    if (!Missing) {
      QFile File(Path);
      QVERIFY(File.open(QIODevice::WriteOnly));
      File.write(Bytes);
    }
    Vcl::TImage Image;
    Image.resize(609, 93);
    Image.SetAutoSize(true);
    Image.SetPicture(Path);
    QCOMPARE(QSize(Image.Picture().Width(), Image.Picture().Height()),
             Size.isValid() ? Size : QSize(0, 0));
    // Without a readable size, AutoSize has nothing to apply and the control stays 609 by 93.
    if (!Size.isValid()) QCOMPARE(Image.size(), QSize(609, 93));
    // Undoes any AutoSize growth to 619 by 93, so every row paints at the same size.
    Image.resize(609, 93);
    const QImage Before = Image.grab().toImage();  // the first paint decodes
    QCOMPARE(Image.Picture().Bitmap().isNull(), !Shown);
    QCOMPARE(Image.grab().toImage(), Before);  // and later paints reuse it
  }

  // --- memo text ----------------------------------------------------------

  void memoTextIsGbkWithCrLf() {
    Vcl::TMemo Memo;
    // The trailing newline is given in LF form; Text() must give it back as CR LF in GBK bytes.
    Memo.setPlainText(QStringLiteral("汉字转拼音\n"));
    QCOMPARE(Memo.Lines.Text(),
             std::string("\xBA\xBA\xD7\xD6\xD7\xAA\xC6\xB4\xD2\xF4\r\n"));
  }

  void memoLinesPropertyAddsWholeLines() {
    Vcl::TMemo Memo;
    Memo.setProperty("Lines", QStringList{QStringLiteral("汉字转拼音")});
    QCOMPARE(Memo.toPlainText(), QStringLiteral("汉字转拼音\n"));
    // The text ends with a newline, so the document holds the line plus an empty last block.
    QCOMPARE(Memo.document()->blockCount(), 2);
    QCOMPARE(Memo.property("Lines").toStringList(),
             QStringList{QStringLiteral("汉字转拼音")});
  }

  void memoSetTextNormalisesLineBreaks_data() {
    QTest::addColumn<QByteArray>("Given");
    QTest::addColumn<QByteArray>("Read");
    QTest::addColumn<QString>("Shown");
    QTest::newRow("LF") << QByteArray("a\nb") << QByteArray("a\r\nb") << "a\nb";
    QTest::newRow("lone CR")
        << QByteArray("a\rb") << QByteArray("a\r\nb") << "a\nb";
    QTest::newRow("CR LF kept")
        << QByteArray("a\r\nb") << QByteArray("a\r\nb") << "a\nb";
    // LF then CR counts as two separate breaks, each turned into CR LF.
    QTest::newRow("LF CR is two breaks")
        << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb") << "a\n\nb";
    QTest::newRow("break at the end")
        << QByteArray("a\r") << QByteArray("a\r\n") << "a\n";
    QTest::newRow("GBK characters")
        << QByteArray("\xBA\xBA\n\xD7\xD6")
        << QByteArray("\xBA\xBA\r\n\xD7\xD6") << QStringLiteral("汉\n字");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QString();
  }

  void memoSetTextNormalisesLineBreaks() {
    QFETCH(QByteArray, Given);
    QFETCH(QByteArray, Read);
    QFETCH(QString, Shown);
    Vcl::TMemo Memo;
    // Earlier text makes sure SetText replaces what is there, so the empty row must clear the box.
    Memo.setPlainText("earlier text");
    Memo.Lines.SetText(Given.toStdString());
    QCOMPARE(Memo.toPlainText(), Shown);
    QCOMPARE(QByteArray::fromStdString(Memo.Lines.Text()), Read);
  }

  // Setting the text the box already holds (after normalising its line
  // breaks) changes nothing: no notification, the undo history stays.
  void memoSetTextLeavesEqualTextAlone() {
    Vcl::TMemo Memo;
    Memo.setPlainText("han\nzi");
    // With the cursor at the start, the typed x gives "xhan\nzi", and typing leaves an undo step.
    QTest::keyClicks(&Memo, "x");
    QVERIFY(Memo.document()->isUndoAvailable());
    const std::string Current = Memo.Lines.Text();
    QSignalSpy Changes(&Memo, &QPlainTextEdit::textChanged);
    // Current is already in CR LF form; the next call gives the same text with LF only.
    Memo.Lines.SetText(Current);
    Memo.Lines.SetText("xhan\nzi");  // the same once LF is CR LF
    QCOMPARE(Changes.count(), 0);
    // setPlainText would clear the undo history, so the history still being there shows equal text
    // was not set again.
    QVERIFY(Memo.document()->isUndoAvailable());
    Memo.Lines.SetText("other");
    QCOMPARE(Changes.count(), 1);
  }

  // --- the skin -----------------------------------------------------------

  void skinMarksTheControlsItDraws_data() {
    QTest::addColumn<bool>("Active");
    QTest::addColumn<int>("ButtonTag");
    QTest::addColumn<int>("Controls");
    QTest::addColumn<bool>("ButtonSkinned");
    QTest::addColumn<bool>("MemoSkinned");
    // Every ORs all four control kinds, and each row takes away at most one of them.
    const int Every = Vcl::TSkinData::xcButton | Vcl::TSkinData::xcEdit |
                      Vcl::TSkinData::xcScrollbar | Vcl::TSkinData::xcPanel;
    QTest::newRow("active, Tag 0") << true << 0 << Every << true << true;
    QTest::newRow("Tag 99 is left alone")
        << true << 99 << Every << false << true;
    QTest::newRow("inactive skin") << false << 0 << Every << false << false;
    QTest::newRow("buttons not in SkinControls")
        << true << 0 << (Every & ~Vcl::TSkinData::xcButton) << false << true;
  }

  void skinMarksTheControlsItDraws() {
    QFETCH(bool, Active);
    QFETCH(int, ButtonTag);
    QFETCH(int, Controls);
    QFETCH(bool, ButtonSkinned);
    QFETCH(bool, MemoSkinned);
    QWidget Window;
    Window.resize(300, 200);
    auto* Button = new Vcl::TButton(&Window);
    Button->Tag = ButtonTag;
    Button->setGeometry(10, 10, 120, 40);
    // Its Tag equals DisableTag, so even an active skin with every kind selected leaves it alone.
    auto* Plain = new Vcl::TButton(&Window);  // stays unskinned in every row
    Plain->Tag = 99;
    Plain->setGeometry(150, 10, 120, 40);
    auto* Memo = new Vcl::TMemo(&Window);
    Memo->setGeometry(10, 60, 200, 100);
    Memo->SetScrollBars(Vcl::ssBoth);
    auto* Skin = new Vcl::TSkinData(&Window);
    Skin->Active = Active;
    Skin->DisableTag = 99;
    Skin->SkinControls = Vcl::TSkinData::TSkinControls(Controls);
    // The qualifier is needed because the local pointer Skin hides the namespace-scope path of the
    // same name.
    Skin->SkinStream = ::Skin;
    // Loaded is the call that reads the sheet and marks the controls; setting the fields alone
    // does nothing in this test.
    Skin->Loaded();

    QCOMPARE(Button->property("SkinKind").toString() == "button",
             ButtonSkinned);
    QVERIFY(!Plain->property("SkinKind").isValid());
    QCOMPARE(Memo->property("SkinKind").toString() == "edit", MemoSkinned);
    // Every active row keeps xcScrollbar in SkinControls, so the memo's scroll bar is marked
    // exactly when the skin is active.
    QCOMPARE(Memo->verticalScrollBar()->property("SkinKind").toString() ==
                 "scrollbar",
             Active);
    // The window gets a style sheet only when the skin is active.
    QCOMPARE(Window.styleSheet().isEmpty(), !Active);

    // The sheet really paints: a skinned button is green, a plain one not.
    const QImage Shown = Window.grab().toImage();
    // Centres of the two buttons are sampled, away from the borders where the sheet's colour might
    // not show.
    const QColor Skinned = Shown.pixelColor(Button->geometry().center());
    const QColor Unskinned = Shown.pixelColor(Plain->geometry().center());
    QCOMPARE(Green(Skinned), ButtonSkinned);
    QVERIFY2(!Green(Unskinned), qPrintable(Unskinned.name()));
  }

  // The skin keeps the panel's border one pixel wide, so aligned children
  // sit where they would without it.
  void skinKeepsThePanelBorder() {
    QWidget Window;
    auto* Panel = new Vcl::TPanel(&Window);
    Panel->setGeometry(0, 0, 200, 100);
    // The border width is measured before the skin is loaded, to compare with after.
    const QRect Plain = Panel->contentsRect();
    auto* Skin = new Vcl::TSkinData(&Window);
    Skin->Active = true;
    Skin->SkinControls = Vcl::TSkinData::xcPanel;
    Skin->SkinStream = ::Skin;
    Skin->Loaded();
    // Polishing applies the style sheet now, so contentsRect already reflects it.
    Panel->ensurePolished();
    QCOMPARE(Panel->property("SkinKind").toString(), QStringLiteral("panel"));
    QCOMPARE(Panel->contentsRect(), Plain);
    // A 200 by 100 panel with a one-pixel border on each side leaves 198 by 98 starting at (1, 1).
    QCOMPARE(Plain, QRect(1, 1, 198, 98));
  }

  void unreadableSkinChangesNothing() {
    QWidget Window;
    auto* Button = new Vcl::TButton(&Window);
    auto* Skin = new Vcl::TSkinData(&Window);
    Skin->Active = true;
    Skin->SkinControls = Vcl::TSkinData::xcButton;
    // The path names no resource, so the sheet cannot be read.
    Skin->SkinStream = ":/no/such/skin.qss";
    Skin->Loaded();
    QVERIFY(!Button->property("SkinKind").isValid());
    QVERIFY(Window.styleSheet().isEmpty());
  }
};

// QTEST_MAIN supplies main, creating the application that widget grabs need; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TControlsTest)
#include "ControlsTest.moc"
