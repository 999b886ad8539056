/*
 * An event filter, owned as a child by the header it watches, turns clicks and keys into calls of
 * the stored callback. The header's "foldHeader" property is the switch between the two halves:
 * SetFolds writes it and the filter reads it at each event. So folding can be turned off and on
 * without finding the filter object.
 */
#include "Utility/UI/FoldHeader.h"

#include "Utility/UI/UiUtilities.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QVariant>
#include <QWidget>

FoldHeader::FoldHeader(QWidget* header, std::function<void()> fold) : QObject(header), m_fold(std::move(fold))
{
    SetFolds(header, true);
    header->installEventFilter(this);
}

void FoldHeader::SetFolds(QWidget* header, bool folds)
{
    if (!header)
        return;
    header->setFocusPolicy(folds ? Qt::StrongFocus : Qt::NoFocus);
    if (folds)
        header->setCursor(Qt::PointingHandCursor);
    else
        header->unsetCursor();
    // A property never set also reads as false, so isValid lets a first call with false store it;
    // a repeated value skips the restyle.
    if (header->property("foldHeader").toBool() == folds && header->property("foldHeader").isValid())
        return;
    header->setProperty("foldHeader", folds);
    // The looks' "foldHeader" rules (their focus frame among them) match a
    // property the style sheet has read already where the header was shown
    // before: it reads it anew. A look switch would, later.
    if (header->testAttribute(Qt::WA_WState_Polished))
        UiUtilities::Restyle(header);
}

void FoldHeader::Make(QWidget* header, std::function<void()> fold)
{
    if (header && fold)
        new FoldHeader(header, std::move(fold));
}

bool FoldHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->property("foldHeader").toBool())
        return QObject::eventFilter(watched, event);
    switch (event->type())
    {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_fold();
        break;
    case QEvent::KeyPress:
    {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool folds = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Shift and the keypad flag are not in the mask, so the keypad's Enter folds too, while
        // Ctrl+Return passes on to the header.
        if (folds && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        {
            m_fold();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
