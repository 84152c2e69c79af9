#pragma once

#include <QFont>
#include <QString>

namespace dovrinel {

// The interface draws both of its languages in one face, so a screen looks the same in a
// language however the player got there: started in it or switched to it. The face is the
// one the platform picks for Hebrew text; on Debian that face (DejaVu Sans) draws Latin
// letters and digits as well, so every line needs one font engine and Hebrew never waits
// for a fallback face.

// The family the platform picks for `family` when the text is in `language` ("he", "en"),
// or an empty string where the platform cannot say. Answers are kept, so a language is
// looked up once. Safe to call from any thread.
QString platformFamilyForLanguage(const QString& family, const QString& language);

// How many questions platformFamilyForLanguage has put to the platform so far, for checks
// that each is asked once.
int platformFamilyQuestionsAsked();

// The interface's family: the platform's pick for Hebrew text, or the platform's default
// family where the platform cannot say. Needs the QGuiApplication.
QString interfaceFamily();

// Makes the interface family the application's font family, keeping the platform's default
// font otherwise. Does nothing without a QApplication.
void applyInterfaceFont();

}  // namespace dovrinel
