// The station check's and release's messages, as a workstation's boxes show
// them.
#pragma once
#include <string>

namespace stationmsg {

// Compared byte for byte with a box's text, so every character and line break here must stay as it
// is; it has the same opening and closing lines as kCheckQuestion, but not its question.
inline constexpr char kCheckRunning[] =
    "Une des stations dans le réseau n'a pas quitté K.E.M correctement !\n"
    "Le système est entrain de vérifier l'intégrité de la base de données.\n"
    "En attendant nous vous conseillons de ne pas mettre à jour les nouvelles données\n"
    "et utiliser le logiciel juste pour consulter.\n\n"
    "Veuillez contacter le service technique si le problème persiste.";
inline constexpr char kCheckQuestion[] =
    "Une des stations dans le réseau n'a pas quitté K.E.M correctement !\n"
    "Le système va vérifier l'intégrité de la base de données.\n"
    "En attendant nous vous conseillons de ne pas mettre à jour les nouvelles données\n"
    "et utiliser le logiciel uniquement pour consulter.\n\n"
    "Veuillez contacter le service technique si le problème persiste.\n\n"
    "Voulez-vous la lancer la vérification maintenant ?\n";
// The whole text, with no path or name appended after it.
inline constexpr char kToolFailure[] = "Impossible de démarrer le module - AutochkKem.exe";
inline constexpr char kHeaderReadFailure[] = "Erreur de lecture des données - datacheck.dat";

// "La station avec l'@ ip <address>" and one of the two endings.
inline constexpr char kStationLeftStart[] = "La station avec l'@ ip ";
// The two endings start with their own space, so the address sits between the start and the ending
// with no space added.
inline constexpr char kOwnLeftEnd[] = " n'a pas quitté KEM correctement.";
inline constexpr char kOtherLeftEnd[] =
    " n'a pas quitté KEM correctement !\nActuellement elle est deconnectée du réseau.";

inline std::string OwnStationLeft(const std::string& address)
{
    // Builds e.g. "La station avec l'@ ip " + address + " n'a pas quitté KEM correctement.";
    // adding the char arrays works only because address is a std::string, which the first + turns
    // into a std::string.
    return kStationLeftStart + address + kOwnLeftEnd;
}

inline std::string OtherStationSilent(const std::string& address)
{
    // Same start as OwnStationLeft, with the two-line ending instead.
    return kStationLeftStart + address + kOtherLeftEnd;
}

}  // namespace stationmsg
