#include "app/program.h"

#include "app/app_context.h"
#include "dictionary/diction_form.h"
#include "mainwindow/vx1_cover.h"
#include "quiz/quiz_form.h"
#include "scene/face_form.h"
#include "splash/cover_pic.h"
#include "splash/preview_form.h"

#include <QApplication>

Program::Program(AppContext &context) : context_(context)
{
    main_ = std::make_unique<TVx1Cover>(context_);
    context_.windows.main = main_.get();
    dictionary_ = std::make_unique<TDictionForm>(context_);
    context_.windows.dictionary = dictionary_.get();
    scene_ = std::make_unique<TFaceForm>(context_);
    context_.windows.scene = scene_.get();
    quiz_ = std::make_unique<TQuizForm>(context_);
    context_.windows.quiz = quiz_.get();
    cover_ = std::make_unique<TCoverPic>(context_);
    context_.windows.cover = cover_.get();
    about_ = std::make_unique<TPreviewForm>(context_);
    context_.windows.about = about_.get();
}

Program::~Program()
{
    context_.windows = {};
}

int Program::run()
{
    main_->show();
    return QApplication::exec();
}
