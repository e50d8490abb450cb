#include "quiz/quiz_form.h"

TQuizForm::TQuizForm(AppContext &context, QWidget *parent) : QWidget(parent, Qt::Window), context_(context)
{
    setObjectName(QStringLiteral("QuizForm"));
    setWindowTitle(QStringLiteral("QuizForm"));
    setFixedSize(559, 404);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 220, 192));
    setPalette(pal);
    setAutoFillBackground(true);
}
