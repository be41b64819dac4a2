/*
 * Paints a picture loaded from a file at the widget's top-left corner and reports a left-button
 * click as OnClick through RunHandler. With AutoSize set, the widget takes the picture's size.
 */
#include "app/vcl/Image.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/vcl/Align.h"
#include "app/vcl/Handler.h"

namespace Vcl {

TImage::TImage(QWidget* Parent) : QWidget(Parent) {}

void TImage::SetAutoSize(bool Value) {
  FAutoSize = Value;
  AdjustToPicture();
}

void TImage::SetPicture(const QString& Source) {
  FPictureSource = Source;
  FPicture.LoadFromFile(Source);
  AdjustToPicture();
  update();
}

void TImage::AdjustToPicture() {
  if (!FAutoSize || FPicture.Empty()) return;
  resize(FPicture.Width(), FPicture.Height());
  // Realigning the parent moves the aligned siblings around the new size.
  if (parentWidget()) AlignControls(*parentWidget());
}

void TImage::paintEvent(QPaintEvent*) {
  QPainter Canvas(this);
  FPicture.Draw(Canvas, QPoint(0, 0));
}

void TImage::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) FPressed = true;
}

void TImage::mouseReleaseEvent(QMouseEvent* Event) {
  // A click needs a left-button press and release, with the release inside the image. Releasing
  // outside drops the click.
  if (Event->button() != Qt::LeftButton || !FPressed) return;
  FPressed = false;
  if (rect().contains(Event->position().toPoint()))
    RunHandler([this] { Q_EMIT OnClick(this); });
}

// Qt's default handles the second press of a double click as a press; here
// it starts no click.
void TImage::mouseDoubleClickEvent(QMouseEvent*) {}

}  // namespace Vcl
