/*
 * Shows the libraries' messages and questions as modal QMessageBoxes over the parent window. It
 * maps the model's icon and button sets to Qt's, and the clicked button back to an Answer.
 */
#include "WidgetMessages.h"

#include <QMessageBox>

namespace veldrin {

namespace {

QMessageBox::Icon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    // Reached only for a value outside the listed enumerators.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

} // namespace

void WidgetMessages::message(const Message &message)
{
    QMessageBox box(iconOf(message.icon), message.title, message.text, QMessageBox::Ok, m_parent);
    box.exec();
}

Answer WidgetMessages::ask(const Message &question, Buttons buttons)
{
    QMessageBox box(iconOf(question.icon), question.title, question.text, buttonsOf(buttons), m_parent);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    // Cancel, or any other result such as closing the box, gives Cancel. The exception is a Yes/No
    // question, which has no Cancel button and reads as No.
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

} // namespace veldrin
