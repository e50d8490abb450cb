#include "dictionary/diction_form.h"

TDictionForm::TDictionForm(AppContext &context, QWidget *parent) : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("DictionForm"));
    setFixedSize(430, 401);
    setModal(false);
}
