#pragma once
// Whether the data folder is open to the other users of the computer, and
// what is done about it: after the login the program asks once to make it
// private; a refusal, or a folder whose modes cannot be changed (FAT), is
// remembered in Tesserini.ini so that the question is not asked again.

#include <QString>

namespace FolderPrivacy {

// Tesserini.ini, section "Norvalis", key "CartellaCondivisa" = "Sì".
inline const QString SettingsFileName = QStringLiteral("Tesserini.ini");
inline const QString Section = QStringLiteral("Norvalis");
inline const QString SharedKey = QStringLiteral("CartellaCondivisa");
inline const QString SharedValue = QStringLiteral("S\u00EC");

// True when the folder gives its group or others any permission.
bool isOpenToOthers(const QString& folder);
// True when the folder is open to others and the user has not said (nor
// been told) that it stays so.
bool shouldAsk(const QString& folder);
// "Attenzione: la cartella dei dati PATH è leggibile da altri utenti di
// questo computer. Renderla privata?"
QString question(const QString& folder);
// The warning of `norvalis-cli verify`.
QString verifyWarning(const QString& folder);

// The answer "No": remembered, and the question is not asked again. False
// when the settings file cannot be written (`error` says why).
bool keepShared(const QString& folder, QString* error = nullptr);

// The answer "Sì": the folder and every folder below it become 0700 and
// every data file 0600. When a mode cannot be changed, the refusal is
// remembered as for keepShared() and `message` gets what to tell the user.
bool makePrivate(const QString& folder, QString* message = nullptr);

}  // namespace FolderPrivacy
