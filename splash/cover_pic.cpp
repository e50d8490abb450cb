#include "splash/cover_pic.h"

TCoverPic::TCoverPic(AppContext &context, QWidget *parent) : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("CoverPic"));
    setWindowTitle(QStringLiteral("Vocarama - Russian"));
    setFixedSize(389, 434);
}
