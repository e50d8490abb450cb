/*
 * Runs a quiz over 1-based copies of a scene's words, with entry 0 as a sentinel. StartQuiz copies
 * the words and calls PickQuestion, which either ends the run or shows an unsolved word among
 * three distinct others through QuizDisplay. Each CheckAnswer scores the press and calls
 * PickQuestion again, so a run shows as many questions as it copied words.
 */
#include "quiz/quiz_engine.h"

#include "context/scene_tables.h"

#include <algorithm>

bool QuizEngine::StartQuiz(const SceneTables &scene, bool asksForeignWord, QuizDisplay &display)
{
    // running_ drops first, so a refused start leaves CheckAnswer ignoring presses.
    const int count = std::clamp(scene.SceneWordCount, 0, kMaxRegions);
    running_ = false;
    if (count < kMinWords)
        return false;
    questionWords_.assign(1, {});
    answerWords_.assign(1, {});
    for (int i = 1; i <= count; ++i) {
        const std::string english(scene.SceneEnglish[i].view());
        const std::string foreign(scene.SceneForeign[i].view());
        questionWords_.push_back(asksForeignWord ? foreign : english);
        answerWords_.push_back(asksForeignWord ? english : foreign);
    }
    solved_.assign(count + 1, false);
    taken_.assign(count + 1, false);
    shownCount_ = 0;
    rightCount_ = 0;
    correctSlot_ = 0;
    running_ = true;
    PickQuestion(display);
    return true;
}

void QuizEngine::PickQuestion(QuizDisplay &display)
{
    const int count = wordCount();
    // Solved words never outnumber questions shown, and fewer than count have been shown past this
    // check, so the loop below always finds an unsolved word.
    solved_[0] = true; // the search below starts from the sentinel
    if (shownCount_ == count) {
        running_ = false;
        display.runOver(ScorePercent(rightCount_, shownCount_));
        return;
    }
    questionNo_ = 0;
    while (solved_[questionNo_])
        questionNo_ = random_.draw(count);
    std::fill(taken_.begin(), taken_.end(), false);
    choices_.fill(0);
    // draw(n) gives 1..n, so choices_[0] stays 0, and a zero in 1..4 marks a box still to fill.
    // With at least kMinWords words, each fill finds an untaken word.
    correctSlot_ = random_.draw(4);
    choices_[correctSlot_] = questionNo_;
    taken_[questionNo_] = true;
    for (int k = 1; k <= 4; ++k) {
        while (choices_[k] == 0) {
            const int r = random_.draw(count);
            if (!taken_[r]) {
                choices_[k] = r;
                taken_[r] = true;
            }
        }
    }
    ShowQuestion(display);
}

void QuizEngine::ShowQuestion(QuizDisplay &display)
{
    for (int k = 1; k <= 4; ++k)
        display.PutQuizReg(choices_[k], k, answerWords_[choices_[k]]);
    display.showQuestionWord(questionWords_[questionNo_]);
    ++shownCount_;
}

void QuizEngine::CheckAnswer(int button, QuizDisplay &display)
{
    if (!running_ || button < 1 || button > 4)
        return;
    if (button == correctSlot_) {
        solved_[questionNo_] = true;
        ++rightCount_;
    }
    // shownCount_ already counts this question, so it is not zero here. A wrong answer leaves the
    // word unsolved, to be drawn again.
    scoreRatio_ = static_cast<double>(rightCount_) / shownCount_;
    const int percent = ScorePercent(rightCount_, shownCount_);
    display.showScore(shownCount_, percent, scoreColour(percent));
    PickQuestion(display);
}

int QuizEngine::ScorePercent(int right, int shown)
{
    if (shown <= 0)
        return 0;
    // Exact in whole numbers: 100 x right / shown, halves to the even neighbour.
    const int scaled = 100 * right;
    // Example, 2 of 3: 200 / 3 is 66, rest 2; twice the rest, 4, exceeds 3, so the result is 67.
    int percent = scaled / shown;
    const int twiceRest = 2 * (scaled % shown);
    if (twiceRest > shown || (twiceRest == shown && percent % 2 == 1))
        ++percent;
    return percent;
}

QColor QuizEngine::scoreColour(int percent)
{
    if (percent < 50)
        return QColor(0xFF, 0x00, 0x00);
    if (percent < 70)
        return QColor(0xFF, 0xFF, 0x00);
    if (percent == 100)
        return QColor(0xFF, 0xFF, 0xFF);
    return QColor(0x00, 0xFF, 0x00);
}
