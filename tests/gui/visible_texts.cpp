/*
 * Collects the readable texts of a widget tree, finds labels and buttons drawn narrower than their
 * text, and filters texts that hold Hangul. visibleTexts visits the window and then every
 * descendant. For each one, addWidget picks at most one branch by class through qobject_cast and
 * passes each string to addText. addText drops blank strings and prefixes the object's name. Item
 * views go through addModel, and menu bars and menus go through addActions, which recurses into
 * submenus. clippedTexts and hangulTexts do not depend on visibleTexts: the first measures widgets
 * directly, and the second only filters a list it is given.
 */
#include "visible_texts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

#include "ui/gradient_panel.h"

namespace tarvo::test {
namespace {

// Table cells beyond these are the same kinds of text again (values of more samples).
constexpr int kMostRows = 200;
constexpr int kMostColumns = 40;

// An unnamed object is labelled with its class name from the meta-object, for example "QLabel", so
// every entry still says where it came from.
QString nameOf(const QObject& object) {
  return object.objectName().isEmpty() ? QString::fromLatin1(object.metaObject()->className())
                                       : object.objectName();
}

// Whitespace-only text counts as blank and adds nothing. Text that is kept goes in untrimmed.
void addText(QStringList& texts, const QObject& where, const QString& text) {
  if (!text.trimmed().isEmpty()) {
    texts << nameOf(where) + QStringLiteral(": ") + text;
  }
}

// Recurses through each submenu's own actions, so items nested at any depth are listed under their
// menu's title.
void addActions(QStringList& texts, const QWidget& owner) {
  for (const QAction* action : owner.actions()) {
    addText(texts, *action, action->text());
    // A tool tip identical to the action's text is replaced by an empty string, which addText then
    // drops, so the same text is not listed twice.
    addText(texts, *action, action->toolTip() == action->text() ? QString() : action->toolTip());
    if (const QMenu* menu = action->menu()) {
      addText(texts, *menu, menu->title());
      addActions(texts, *menu);
    }
  }
}

void addModel(QStringList& texts, const QAbstractItemView& view) {
  const QAbstractItemModel* model = view.model();
  if (model == nullptr) {
    return;
  }
  // Caps the cells read. For example, a 1000×60 model gives 40 headers and 200×40 cells, each cell
  // adding its display and tool-tip text.
  const int rows = std::min(model->rowCount(), kMostRows);
  const int columns = std::min(model->columnCount(), kMostColumns);
  for (int column = 0; column < columns; ++column) {
    addText(texts, view, model->headerData(column, Qt::Horizontal).toString());
  }
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // The index has no parent, so only root-level rows are read. Child rows of a tree model are
      // not visited.
      const QModelIndex index = model->index(row, column);
      addText(texts, view, model->data(index).toString());
      addText(texts, view, model->data(index, Qt::ToolTipRole).toString());
    }
  }
}

// Every widget contributes its tool tip, and only top-level windows contribute a title. The
// else-if chain then adds the texts of the first class that matches.
void addWidget(QStringList& texts, const QWidget& widget) {
  addText(texts, widget, widget.toolTip());
  if (widget.isWindow()) {
    addText(texts, widget, widget.windowTitle());
  }
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    addText(texts, widget, label->text());
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    addText(texts, widget, button->text());
  } else if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
    addText(texts, widget, box->title());
  } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
    for (int i = 0; i < combo->count(); ++i) {
      addText(texts, widget, combo->itemText(i));
    }
    // Besides the items, the current text is added. For an editable combo this may be text that is
    // not among the items.
    addText(texts, widget, combo->currentText());
  } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
    addText(texts, widget, edit->text());
    addText(texts, widget, edit->placeholderText());
  } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) {
    addText(texts, widget, plain->toPlainText());
  } else if (const auto* rich = qobject_cast<const QTextEdit*>(&widget)) {
    addText(texts, widget, rich->toPlainText());
  } else if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget)) {
    addModel(texts, *view);
  } else if (const auto* tabs = qobject_cast<const QTabWidget*>(&widget)) {
    for (int i = 0; i < tabs->count(); ++i) {
      addText(texts, widget, tabs->tabText(i));
    }
  } else if (const auto* panel = qobject_cast<const ui::GradientPanel*>(&widget)) {
    addText(texts, widget, panel->caption());
  }
  // Kept outside the chain so that menus and menu bars add their actions in addition to any text
  // from above.
  if (qobject_cast<const QMenuBar*>(&widget) != nullptr ||
      qobject_cast<const QMenu*>(&widget) != nullptr) {
    addActions(texts, widget);
  }
}

}  // namespace

QStringList visibleTexts(const QWidget& window) {
  QStringList texts;
  addWidget(texts, window);
  // findChildren searches recursively, so every descendant is visited, whether it is shown or not.
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    addWidget(texts, *child);
  }
  return texts;
}

QStringList clippedTexts(const QWidget& window) {
  QStringList clipped;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    // Only widgets shown within this window and with a positive width are measured. The window
    // itself is not checked.
    if (!widget->isVisibleTo(&window) || widget->width() <= 0) {
      continue;
    }
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      // Word-wrapped labels reflow their text, and a label holding a pixmap has no text width to
      // compare, so both are skipped.
      if (label->wordWrap() || !label->pixmap().isNull()) {
        continue;
      }
      text = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      text = button->text();
    }
    if (text.trimmed().isEmpty()) {
      continue;
    }
    // Example: a hint of 120 against a width of 118 passes, because 120 > 120 is false. A width of
    // 117 gives "name: text (needs 120 px, has 117)".
    const int needed = widget->sizeHint().width();
    // A pixel or two of rounding between the hint and the geometry is no clipping.
    if (needed > widget->width() + 2) {
      clipped << QStringLiteral("%1: %2 (needs %3 px, has %4)")
                     .arg(nameOf(*widget), text)
                     .arg(needed)
                     .arg(widget->width());
    }
  }
  return clipped;
}

QStringList hangulTexts(const QStringList& texts) {
  QStringList found;
  for (const QString& text : texts) {
    if (hasHangul(text)) {
      found << text;
    }
  }
  return found;
}

}  // namespace tarvo::test
