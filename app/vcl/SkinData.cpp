/*
 * A hidden, unfocusable widget that, when Loaded is called, reads a style sheet from SkinStream
 * and applies it to its parent form. Before that it marks each control of a kind chosen in
 * SkinControls with a SkinKind property for the sheet's selectors to match.
 */
#include "app/vcl/SkinData.h"

#include <QFile>
#include <QScrollBar>
#include <QVariant>

#include "app/vcl/Button.h"
#include "app/vcl/Memo.h"
#include "app/vcl/Panel.h"

namespace Vcl {
namespace {

void MarkKind(QWidget& Control, const char* Kind) {
  Control.setProperty("SkinKind", QString::fromLatin1(Kind));
}

}  // namespace

TSkinData::TSkinData(QWidget* Parent) : QWidget(Parent) {
  setVisible(false);
  setFocusPolicy(Qt::NoFocus);
}

void TSkinData::Loaded() {
  QWidget* Form = parentWidget();
  if (!Active || !Form) return;
  QFile Skin(SkinStream);
  // An unreadable skin leaves the form as it was, with no control marked.
  if (!Skin.open(QIODevice::ReadOnly)) return;
  const QString Sheet = QString::fromUtf8(Skin.readAll());

  for (QWidget* Control : Form->findChildren<QWidget*>()) {
    // A control whose Tag equals DisableTag keeps its own look.
    if (Control->property("Tag").toInt() == DisableTag) continue;
    if (qobject_cast<TButton*>(Control) && SkinControls.testFlag(xcButton)) {
      MarkKind(*Control, "button");
    } else if (auto* Memo = qobject_cast<TMemo*>(Control)) {
      if (SkinControls.testFlag(xcEdit)) MarkKind(*Memo, "edit");
      if (SkinControls.testFlag(xcScrollbar)) {
        MarkKind(*Memo->horizontalScrollBar(), "scrollbar");
        MarkKind(*Memo->verticalScrollBar(), "scrollbar");
      }
    } else if (qobject_cast<TPanel*>(Control) &&
               SkinControls.testFlag(xcPanel)) {
      MarkKind(*Control, "panel");
    }
  }
  // The sheet is set after every mark, so its selectors meet the marks already in place.
  Form->setStyleSheet(Sheet);
}

}  // namespace Vcl
