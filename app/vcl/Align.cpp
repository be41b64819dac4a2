/*
 * Lays out the child widgets of a parent by their Align property. Top, bottom, left and right
 * controls each take a strip off the remaining free rectangle, with the sides handled in that
 * order, and client controls fill what is left. AlignControlTree repeats this down the widget
 * tree.
 */
#include "app/vcl/Align.h"

#include <QRect>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "app/vcl/Types.h"

namespace Vcl {
namespace {

// A widget without an Align property, such as one of Qt's own classes, counts as alNone.
TAlign AlignOf(const QWidget& Control) {
  const QVariant Value = Control.property("Align");
  return Value.isValid() ? static_cast<TAlign>(Value.toInt()) : alNone;
}

// The direct child widgets of Parent with alignment Side, in the order in
// which that side stacks them.
std::vector<QWidget*> ChildrenAligned(QWidget& Parent, TAlign Side) {
  std::vector<QWidget*> Found;
  for (QObject* Child : Parent.children()) {
    auto* Control = qobject_cast<QWidget*>(Child);
    // Windows among the children are left out, since they are not placed inside the parent.
    if (Control && !Control->isWindow() && AlignOf(*Control) == Side)
      Found.push_back(Control);
  }
  // Orders controls by distance from the side they stack against, so the control nearest the edge
  // is placed first. The stable sort keeps the children's order on ties.
  auto Key = [Side](const QWidget* Control) {
    const QRect Place = Control->geometry();
    switch (Side) {
      case alTop:
        return Place.top();
      case alBottom:
        return -Place.bottom();
      case alLeft:
        return Place.left();
      case alRight:
        return -Place.right();
      default:
        return 0;
    }
  };
  std::stable_sort(Found.begin(), Found.end(),
                   [&Key](QWidget* A, QWidget* B) { return Key(A) < Key(B); });
  return Found;
}

}  // namespace

void AlignControls(QWidget& Parent) {
  QRect Free = Parent.contentsRect();
  // With contents starting at y 0, a 40-high top control goes to y 0, and the free area then
  // starts at 40.
  for (QWidget* Control : ChildrenAligned(Parent, alTop)) {
    Control->setGeometry(Free.left(), Free.top(), Free.width(),
                         Control->height());
    Free.setTop(Free.top() + Control->height());
  }
  for (QWidget* Control : ChildrenAligned(Parent, alBottom)) {
    // QRect's bottom is inclusive, hence the +1. With the free bottom at 299, a 20-high control
    // starts at 280, and the free bottom moves to 279.
    Control->setGeometry(Free.left(), Free.bottom() + 1 - Control->height(),
                         Free.width(), Control->height());
    Free.setBottom(Free.bottom() - Control->height());
  }
  for (QWidget* Control : ChildrenAligned(Parent, alLeft)) {
    Control->setGeometry(Free.left(), Free.top(), Control->width(),
                         Free.height());
    Free.setLeft(Free.left() + Control->width());
  }
  for (QWidget* Control : ChildrenAligned(Parent, alRight)) {
    Control->setGeometry(Free.right() + 1 - Control->width(), Free.top(),
                         Control->width(), Free.height());
    Free.setRight(Free.right() - Control->width());
  }
  // Each client control gets the same whole remaining rectangle.
  for (QWidget* Control : ChildrenAligned(Parent, alClient))
    Control->setGeometry(Free);
}

// The parent is aligned before its children, so each child is laid out at its final size.
void AlignControlTree(QWidget& Parent) {
  AlignControls(Parent);
  for (QObject* Child : Parent.children())
    if (auto* Control = qobject_cast<QWidget*>(Child);
        Control && !Control->isWindow())
      AlignControlTree(*Control);
}

}  // namespace Vcl
