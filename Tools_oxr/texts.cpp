// The text sets of both languages: the message table, the controller status texts, the editor
// texts, the main window captions, the start page texts, the file dialog labels and the
// accessible names. Texts are quoted exactly as the program shows them, trailing blanks and
// typos included.
#include "Tools_oxr/texts.h"

#include <iterator>
#include <stdexcept>
#include <string>

namespace oxr {

namespace {

// One entry of a two-language table: the English and the German text of the same message side by
// side, so a row can never have one language without the other. kMessages and kAddedTexts both use
// it, and message_text and added_text copy each pair into a two-column string table indexed by
// column(lang).
struct MessagePair {
  const char* english;
  const char* german;
};

// clang-format off
const MessagePair kMessages[kMessageCount] = {
    /*  0 */ {"Interruption of measuring cycle by PC-Stop",
               "Abbruch des Messzyklus durch PC-Stop"},
    /*  1 */ {"OXR - Electronicly controlled heated pumps (.58)",
               "OXR - Steuerung für elektronisch beheizte Pumpen (.58)"},
    /*  2 */ {"OXR - Electronicly controlled heated pumps (.58)",
               "OXR - Steuerung für elektronisch beheizte Pumpen (.58)"},
    /*  3 */ {"OXR - Pump Control",
               "OXR - Pump Control"},
    /*  4 */ {"OXR - Pump Control",
               "OXR - Pump Control"},
    /*  5 */ {"OXR - Pump Control",
               "OXR - Pump Control"},
    /*  6 */ {"Com not valid",
               "Schnittstelle nicht gültig"},
    /*  7 */ {"Com valid",
               "Schnittstelle gültig"},
    /*  8 */ {"Zoom: Press left mouse button and select area\n\rScroll: Press right mouse button and move",
               "Zoom: Linke Maustaste gedrückt halten und Bereich markieren\n\rScrollen: Rechte Maustaste gedrückt halten und verschieben"},
    /*  9 */ {"Temperature control not connected",
               "Keine Temperatursteuerung angeschlossen"},
    /* 10 */ {"Temperature control connected",
               "Temperatursteuerung angeschlossen"},
    /* 11 */ {"Checksum error occured ",
               "Checksummenfehler aufgetreten"},
    /* 12 */ {"Error: No answer from TC after sending a command",
               "Fehler: Keine Antwort von TS auf Anfrage"},
    /* 13 */ {"Time of measuring cycle is ended",
               "Endzeit des Messzyklus erreicht"},
    /* 14 */ {"Interruption of measuring cycle by OFF from TC",
               "Abbruch des Messzyklus durch OFF an TS"},
    /* 15 */ {"No measuring cycle with status 'please start'",
               "Kein Messzyklus mit Status 'bitte starten'"},
    /* 16 */ {"Waiting for measuring cycle",
               "Abfrage Messzyklus"},
    /* 17 */ {"Quit not allowed, as long as start is active",
               "Kein Beenden erlaubt, solange Start aktiv"},
    /* 18 */ {"The stopped continuous operation cycle has been saved!\nDo you want to gernerate a new continuous operation cycle with up-dated time?\nIf a new cycle is generated the stopped continuous operation cycle will be removed from the table\nand replaced with the new one.",
               "Der gestoppte Endlos-Zyklus wurde gespeichert!\nSoll ein neuer Endlos-Zyklus mit aktualisierter Startzeit erstellt werden?\nBei Neuerstellung wird der gestoppte Endlos-Zyklus aus der Tabelle entfernt\nund durch den neuen ersetzt."},
    /* 19 */ {"The stopped cycle has been saved!\nDo you want to generate a new cycle with the remaining time?\nIf a new cycle is generated the stopped cycle will be removed from the table\nand replaced with the new one.",
               "Der gestoppte Zyklus wurde gespeichert!\nSoll mit der Restlaufzeit ein neuer Zyklus erstellt werden?\nBei Neuerstellung wird der gestoppte Zyklus aus der Tabelle entfernt\nund durch den neuen ersetzt."},
    /* 20 */ {"The remaining time is too short or the cycle is ",
               "Die Restlaufzeit ist zu kurz oder die Endzeit von Zyklus "},
    /* 21 */ {" timed out.\nThe cycle could not be started",
               " ist schon überschritten. \nDer Zyklus kann nicht mehr gestartet werden."},
    /* 22 */ {"not started",
               "nicht gestartet"},
    /* 23 */ {"The stopped cycle was saved!\nThe remaining time is too short to proceed with the cycle.",
               "Der gestoppte Zyklus wurde gespeichert!\nDie Restlaufzeit ist zu kurz um den Zyklus fortzuführen."},
    /* 24 */ {"terminated",
               "beendet"},
    /* 25 */ {"PC-Stop",
               "PC-Stop"},
    /* 26 */ {"TC-Stop",
               "TC-Stop"},
    /* 27 */ {"please start",
               "bitte starten"},
    /* 28 */ {"waiting",
               "wartet"},
    /* 29 */ {"running",
               "läuft"},
    /* 30 */ {"Save cycles with status 'please start'?",
               "Zyklen mit Status 'bitte starten' speichern?"},
    /* 31 */ {"Pump Control",
               "Pumpensteuerung"},
    /* 32 */ {"Indication of the interface",
               "Bezeichnung der Schnittstelle"},
    /* 33 */ {"Pump: ON",
               "Pumpe: AN"},
    /* 34 */ {"Pump: OFF",
               "Pumpe: AUS"},
    /* 35 */ {"Pump: --",
               "Pumpe: --"},
    /* 36 */ {"Measuring cycle saved",
               "Messzyklus wurde gespeichert"},
    /* 37 */ {"There is a cycle in the continuous operation mode.\r\nBecause the start of the cycle is after the start\r\nof the continuous operation cycle, the entered cycle will not be implemented.",
               "Es existiert ein Zyklus im Endlos-Modus.\r\nDa sich der Start des von Ihnen eingegebenen Zyklus nach dem Start \r\ndes Zyklus im Endlos-Modus befindet, wird dieser nicht übernommen."},
    /* 38 */ {"The sign ',' is not allowed!",
               "Das Zeichen ',' ist nicht erlaubt!"},
    /* 39 */ {"Backslash is not allowed!",
               "Der linksseitige Schrägstrich ist nicht erlaubt!"},
    /* 40 */ {"Space is not allowed!",
               "Das Leerzeichen ist nicht erlaubt!"},
    /* 41 */ {"Cycle ",
               "Zyklus "},
    /* 42 */ {" cannot be realized! Please delete.",
               " nicht mehr realisierbar! Bitte löschen."},
    /* 43 */ {"File oxrconf.dat created.",
               "Datei oxrconf.dat erstellt."},
    /* 44 */ {"Cycle ",
               "Messzyklus "},
    /* 45 */ {" is running",
               " läuft"},
    /* 46 */ {"Measuring data ",
               "Messdaten "},
    /* 47 */ {"File does not exist",
               "Datei nicht vorhanden"},
    /* 48 */ {"Start date,Start time,Cycle duration",
               "Startdatum,Startzeit,Zyklusdauer"},
    /* 49 */ {"Cycle number,Comment",
               "Zyklusnummer,Kommentar"},
    /* 50 */ {"Temperature unit,Preheating",
               "Temperatureinheit,Vorheizung"},
    /* 51 */ {"Set temperature1,Set temperature2,Hysteresis1,Hysteresis2,Operation mode,Number of measured values",
               "Solltemperatur1,Solltemperatur2,Hysterese1,Hysterese2,Betriebsmodus,Anzahl der Messwerte"},
    /* 52 */ {"Measuring value no.,Measuring date,Measuring time,Temp.1,Temp.2,status,pump",
               "Messwertnummer,Messdatum,Messzeit,Temp.1,Temp.2,Status,Pumpe"},
    /* 53 */ {"Saving error",
               "Fehler beim Speichern"},
    /* 54 */ {"OXR - Pump Control",
               "OXR - Pump Control"},
    /* 55 */ {"Yes",
               "Ja"},
    /* 56 */ {"No",
               "Nein"},
    /* 57 */ {"OXR - Pump Control",
               "OXR - Pump Control"},
    /* 58 */ {"Yes",
               "Ja"},
    /* 59 */ {"No",
               "Nein"},
    /* 60 */ {"You have created a continuous operation cycle.\r\nAll following cycles will be deleted.\r\nImplement values?",
               "Sie haben einen Zyklus im Endlos-Modus eingegeben.\r\nBei Übernahme werden die folgenden Zyklen gelöscht.\r\nWerte übernehmen?"},
    /* 61 */ {"OXR - Pump Control",
               "OXR - Pump Control"},
    /* 62 */ {"Yes",
               "Ja"},
    /* 63 */ {"No",
               "Nein"},
    /* 64 */ {"Unknown Command in Byte 4",
               "Unbekannter Befehl in Byte 4"},
    /* 65 */ {"temperature unit detected",
               "Temperatureinheit erkannt"},
    /* 66 */ {"Control Mode read",
               "Kontroll-Modus gelesen"},
    /* 67 */ {"Error: wrong timer",
               "Fehler: falscher Timer"},
    /* 68 */ {"Unknown Command in Byte 2",
               "Unbekannter Befehl in Byte 2"},
    /* 69 */ {"The both first bytes are not A & T",
               "Die beiden ersten bytes sind nicht A & T"},
    /* 70 */ {"No connection to the temperature control!",
               "Keine Verbindung zur Temperatur-Steuerung!"},
    /* 71 */ {"Temperature control is not active yet",
               "Temperatur-Steuerung noch nicht aktiv"},
    /* 72 */ {"OXR diagram",
               "OXR Diagramm"},
    /* 73 */ {"D/E Error : Temperature-control does not respond\nto the transmitted command.",
               "D/E Fehler: Keine Antwort der Temperatursteuerung\nauf gesendeten Befehl."},
    /* 74 */ {"No Com-Port active",
               "Keine Schnittstelle aktiv"},
    /* 75 */ {"File already exists.\nOverwrite?",
               "Datei existiert bereits.\nÜberschreiben?"},
    /* 76 */ {"OXR - Pump Control",
               "OXR - Pump Control"},
    /* 77 */ {"Yes",
               "Ja"},
    /* 78 */ {"No",
               "Nein"},
    /* 79 */ {"Interruption of measuring cycle by TC -> No PC signal",
               "Abbruch des Messzyklus an TS -> Kein PC-Signal"},
    /* 80 */ {"Interruption of measuring cycle - Connection break",
               "Abbruch des Messzyklus - Verbindung unterbrochen"},
    /* 81 */ {"TC-Break",
               "TC-Break"},
    /* 82 */ {"CON-Break",
               "CON-Break"},
    /* 83 */ {"Data received",
               "Daten empfangen"},
    /* 84 */ {"Error at ComSetState!",
               "Fehler bei ComSetState!"},
    /* 85 */ {"T-Break",
               "T-Break"},
    /* 86 */ {"No measuring values from TC",
               "Keine Messwerte von TS"},
    /* 87 */ {"Confirmation STOP is not allowed, Temp. Control is being initialized",
               "Kein Stop zulässig, Temperatursteuerung wird gerade initialisiert!"},
    /* 88 */ {"No confirmation after STOP command, please check the pump status!",
               "Keine Bestätigung nach STOP-Befehl, bitte Status der Pumpe manuell prüfen!"},
    /* 89 */ {"Undefined interruption of the measuring cycle.\nStatus of the interrupted cycle is PC-Stop.",
               "Unbekannter Abbruch des Messzyklus.\nStatus des abgebrochenen Zyklus ist PC-Stop."},
    /* 90 */ {"The file oxrconf.dat is damaged.\nA new one with preset values will be created.",
               "Die Datei oxrconf.dat ist beschädigt\nSie wird neu erstellt mit voreingestellten Werten."},
    /* 91 */ {"There is already a continuous operation cycle in the table.\nIf you want to entered a new one, please change or delete the existing cycle.",
               "Es befindet sich bereits ein Endlos-Zyklus in der Tabelle.\nWenn Sie einen neuen Zyklus eingeben wollen, müssen Sie den existierenden Zyklus ändern oder löschen"},
};
// clang-format on

int column(int lang) {
  // Maps a language number to a table column. 0 is English, and every other value, including
  // negatives and numbers above 1, falls to German. The getters below that choose by lang == 0
  // follow the same rule, so an unknown language never indexes past a table.
  return lang == 0 ? 0 : 1;
}

// clang-format off
const MessagePair kAddedTexts[] = {
    /* JournalNotWritable */
    {"The measured values of cycle %1 cannot be recorded in the file\n%2\n(%3).\n"
     "The cycle goes on and its values are saved when it ends, but a crash or a power failure "
     "before then would lose them.",
     "Die Messwerte des Zyklus %1 können nicht in der Datei\n%2\naufgezeichnet werden (%3).\n"
     "Der Zyklus läuft weiter und seine Werte werden an seinem Ende gespeichert, aber ein Absturz "
     "oder Stromausfall vorher würde sie verlieren."},
    /* JournalRecovered */
    {"The measuring cycle %1 was interrupted when the program ended during its run.\n"
     "Its %2 measured values have been saved to the file\n%3",
     "Der Messzyklus %1 wurde unterbrochen, weil das Programm während des Laufs beendet wurde.\n"
     "Seine %2 Messwerte wurden in der Datei\n%3\ngespeichert."},
    /* JournalUnreadable */
    {"The recording of the interrupted cycle %1 cannot be read.\nIt stays in the file\n%2",
     "Die Aufzeichnung des unterbrochenen Zyklus %1 kann nicht gelesen werden.\n"
     "Sie bleibt in der Datei\n%2"},
    /* JournalNotRecovered */
    {"The measured values of the interrupted cycle %1 could not be saved to the file\n%2\n(%3).\n"
     "They stay in the file\n%4\nand are saved at the next start.",
     "Die Messwerte des unterbrochenen Zyklus %1 konnten nicht in der Datei\n%2\n"
     "gespeichert werden (%3).\nSie bleiben in der Datei\n%4\nund werden beim nächsten Start "
     "gespeichert."},
    /* StartNotConfirmed */
    {"The temperature control did not confirm the start of cycle %1.\n"
     "The cycle has been ended and the switch-off command sent. Please check the pump.",
     "Die Temperatursteuerung hat den Start des Zyklus %1 nicht bestätigt.\n"
     "Der Zyklus wurde beendet und der Ausschaltbefehl gesendet. Bitte die Pumpe prüfen."},
    /* FileNameRefused */
    {"\"%1\" cannot be a file name on this computer.\nNothing was saved; please choose another "
     "name.",
     "\"%1\" kann auf diesem Computer kein Dateiname sein.\nEs wurde nichts gespeichert; bitte "
     "wählen Sie einen anderen Namen."},
    /* ClockSetBack */
    {"The clock was set back by %1", "Die Uhr wurde um %1 zurückgestellt"},
    /* ClockSetForward */
    {"The clock was set forward by %1", "Die Uhr wurde um %1 vorgestellt"},
    /* JournalRecoveredEnded */
    {"The measuring cycle %1 had ended, but its measured values could not be saved then.\n"
     "Its %2 measured values have now been saved to the file\n%3",
     "Der Messzyklus %1 war beendet, aber seine Messwerte konnten damals nicht gespeichert "
     "werden.\nSeine %2 Messwerte wurden jetzt in der Datei\n%3\ngespeichert."},
    /* NotUnderOwnName */
    {"They could not be saved under their own name%1.",
     "Sie konnten nicht unter ihrem Namen gespeichert werden%1."},
    /* ContinueInterrupted */
    {"The measuring cycle %1 was interrupted on %2.\nRemaining time: %3\n"
     "Do you want to generate a new cycle with the remaining time?\n"
     "It is added to the table with the status 'please start' and runs only after START.",
     "Der Messzyklus %1 wurde am %2 unterbrochen.\nRestlaufzeit: %3\n"
     "Soll mit der Restlaufzeit ein neuer Zyklus erstellt werden?\n"
     "Er wird mit dem Status 'bitte starten' in die Tabelle eingetragen und läuft erst nach "
     "START."},
    /* ContinueInterruptedEndless */
    {"The continuous operation cycle %1 was interrupted on %2.\n"
     "Remaining time: endless\n"
     "Do you want to generate a new continuous operation cycle with up-dated start time?\n"
     "It is added to the table with the status 'please start' and runs only after START.",
     "Der Endlos-Zyklus %1 wurde am %2 unterbrochen.\nRestlaufzeit: endlos\n"
     "Soll ein neuer Endlos-Zyklus mit aktualisierter Startzeit erstellt werden?\n"
     "Er wird mit dem Status 'bitte starten' in die Tabelle eingetragen und läuft erst nach "
     "START."},
    /* JournalMoved */
    {"The measured values of cycle %1 cannot be recorded in the file\n%2\n(%3).\n"
     "They are recorded in the file\n%4\ninstead, and saved when the cycle ends.",
     "Die Messwerte des Zyklus %1 können nicht in der Datei\n%2\naufgezeichnet werden (%3).\n"
     "Sie werden stattdessen in der Datei\n%4\naufgezeichnet und am Ende des Zyklus "
     "gespeichert."},
    /* JournalNotWritableAnywhere */
    {"The measured values of cycle %1 cannot be recorded in any of the files\n%2\n(%3).\n"
     "The cycle goes on and its values are saved when it ends, but a crash or a power failure "
     "before then would lose them.",
     "Die Messwerte des Zyklus %1 können in keiner der Dateien\n%2\naufgezeichnet werden "
     "(%3).\nDer Zyklus läuft weiter und seine Werte werden an seinem Ende gespeichert, aber ein "
     "Absturz oder Stromausfall vorher würde sie verlieren."},
    /* TempJournalWarning */
    {"The temporary folder is emptied when the PC restarts: a power failure before the end of "
     "the cycle would lose the values.",
     "Der temporäre Ordner wird beim Neustart des PCs geleert: Ein Stromausfall vor dem Ende des "
     "Zyklus würde die Werte verlieren."},
    // Run events: the notifications, the tray icon, the event command and the frame log.
    /* EventStarted */
    {"Cycle %1 is running", "Messzyklus %1 läuft"},
    /* EventStartedBody */
    {"Set temperature 1: %1 %3, set temperature 2: %2 %3\nPlanned end: %4",
     "Sollwert 1: %1 %3, Sollwert 2: %2 %3\nGeplantes Ende: %4"},
    /* EventEnded */
    {"Cycle %1 ended: %2", "Messzyklus %1 beendet: %2"},
    /* EventTemperatures */
    {"Zone 1: %1 %3, zone 2: %2 %3", "Zone 1: %1 %3, Zone 2: %2 %3"},
    /* EventSaved */
    {"Measured values of cycle %1 saved", "Messwerte des Zyklus %1 gespeichert"},
    /* EventFallback */
    {"Measured values of cycle %1 saved to a fallback file",
     "Messwerte des Zyklus %1 in einer Ersatzdatei gespeichert"},
    /* EventNotSaved */
    {"Measured values of cycle %1 NOT saved", "Messwerte des Zyklus %1 NICHT gespeichert"},
    /* EventLinkLostBody */
    {"The cycles were armed; cycle %1 is ended.",
     "Die Zyklen waren aktiviert; der Zyklus %1 wird beendet."},
    /* EventLinkBack */
    {"Temperature control answers again", "Temperatursteuerung antwortet wieder"},
    /* EventLinkBackBody */
    {"Choose the interface again in the menu and arm the cycles with START.",
     "Bitte die Schnittstelle im Menü neu wählen und die Zyklen mit START aktivieren."},
    /* EventRecovered */
    {"Recording of cycle %1 recovered", "Aufzeichnung des Zyklus %1 gerettet"},
    /* EventNoValues */
    {"No measured values for one minute", "Seit einer Minute keine Messwerte"},
    /* EventNoValuesBody */
    {"Cycle %1 is running, but the temperature control delivers no measured values.",
     "Der Messzyklus %1 läuft, aber die Temperatursteuerung liefert keine Messwerte."},
    /* EventStartNotConfirmed */
    {"The temperature control did not confirm the start",
     "Die Temperatursteuerung hat den Start nicht bestätigt"},
    /* EventTest */
    {"Test of the event command", "Test des Ereignisbefehls"},
    /* EventTestBody */
    {"This is a test event of OXR - Pump Control.",
     "Dies ist ein Testereignis von OXR - Pump Control."},
    /* TrayIdle */
    {"No cycle armed", "Kein Zyklus aktiviert"},
    /* TrayArmed */
    {"Cycle %1 waits for its start on %2", "Zyklus %1 wartet auf den Start am %2"},
    /* TrayRunning */
    {"Cycle %1 is running\nRemaining time: %2", "Messzyklus %1 läuft\nRestlaufzeit: %2"},
    /* TrayFault */
    {"Fault: %1", "Störung: %1"},
    /* FrameLogNotWritable */
    {"Frame log %1 cannot be written (%2)", "Protokoll %1 kann nicht geschrieben werden (%2)"},
    /* CommandNotStarted */
    {"Event command %1 could not be started (%2)",
     "Ereignisbefehl %1 konnte nicht gestartet werden (%2)"},
    /* CommandFailed */
    {"Event command %1 ended with exit code %2", "Ereignisbefehl %1 endete mit Code %2"},
    /* CommandCrashed */
    {"Event command %1 crashed", "Ereignisbefehl %1 ist abgestürzt"},
    /* CommandTimedOut */
    {"Event command %1 was ended after %2 s", "Ereignisbefehl %1 wurde nach %2 s beendet"},
    /* CommandSkipped */
    {"Event command %1 skipped: too many are still running",
     "Ereignisbefehl %1 ausgelassen: zu viele laufen noch"},
    /* CommandMenu */
    {"&Command on events ...", "&Befehl bei Ereignissen ..."},
    /* CommandDialogTitle */
    {"Command on events", "Befehl bei Ereignissen"},
    /* CommandIntro */
    {"This program is run for every run event: a cycle started or ended, its data saved, the "
     "link lost or back, recordings recovered, no measured values. It is started directly, "
     "without a shell. The event is in the environment variables OXR_EVENT, OXR_CYCLE, "
     "OXR_STATUS, OXR_REASON, OXR_FILE, OXR_T1, OXR_T2, OXR_UNIT and OXR_TIME.",
     "Dieses Programm wird bei jedem Ereignis eines Laufs ausgeführt: Zyklus gestartet oder "
     "beendet, Daten gespeichert, Verbindung verloren oder zurück, Aufzeichnungen gerettet, "
     "keine Messwerte. Es wird direkt gestartet, ohne Shell. Das Ereignis steht in den "
     "Umgebungsvariablen OXR_EVENT, OXR_CYCLE, OXR_STATUS, OXR_REASON, OXR_FILE, OXR_T1, "
     "OXR_T2, OXR_UNIT und OXR_TIME."},
    /* CommandProgram */
    {"&Program:", "&Programm:"},
    /* CommandArguments */
    {"&Arguments, one per line:", "&Argumente, eines pro Zeile:"},
    /* CommandBrowse */
    {"&Browse ...", "&Durchsuchen ..."},
    /* CommandTest */
    {"&Test", "&Testen"},
    /* CommandTestHandedOver */
    {"The test event has been handed to %1.", "Das Testereignis wurde an %1 übergeben."},
    /* CommandNoProgram */
    {"No program is set: events run no command.",
     "Kein Programm eingestellt: Ereignisse führen keinen Befehl aus."},
    /* CommandSettingsFile */
    {"Kept in %1", "Gespeichert in %1"},
    /* CommandNotSaved */
    {"The settings could not be written to %1.",
     "Die Einstellungen konnten nicht in %1 gespeichert werden."},
    /* DialogOk */
    {"OK", "OK"},
    /* DialogCancel */
    {"Cancel", "Abbrechen"},
};
// One row per AddedText, in its order: the last one closes the table.
static_assert(std::size(kAddedTexts) == static_cast<std::size_t>(AddedText::DialogCancel) + 1);
// clang-format on

const char* const kStatusCodes[kStatusCodeCount] = {
    "OK",     "S01",     "S02", "S03",      nullptr /* message 83 */,
    "MC-END", "TC-STOP", "S07", "TC-BREAK", "S09",
    "S10",    "S11",     "S12", "S13",      "S14",
    "E05",    "E04",     "E03", "E02",      "E01"};
// The message whose text fills the status code slot left null in kStatusCodes. status_code_text
// reads it in each language when it builds its table.
constexpr int kDataReceivedMsg = 83;

// Built once by editor_texts and kept in a function-local static, so the strings live until the
// program ends and references to them stay valid.
EditorTexts make_editor_texts_german() {
  EditorTexts t;
  t.comment_too_long = "Zu viele Zeichen, max. 25 Zeichen bitte!";
  t.date_limit = {"Das Startdatum eines Zyklus darf maximal",
                  "   14 Tage im voraus bestimmt werden!"};
  t.bad_date = "Sie haben kein gültiges Datum eingegeben!";
  t.bad_time = "Sie haben keine gültige Zeit eingegeben!";
  t.bad_duration = "Sie haben keine gültige Dauer eingegeben!";
  // set_range and hyst_range hold four pieces each, in the same positions as in the English set.
  // Either language's set can therefore be used in place of the other without changing the code
  // that reads them.
  t.set_range = {" ist kein gültiger Sollwert.", "Der Wert muß zwischen ", " und ", " liegen."};
  t.hyst_range = {" ist kein gültiger Hysteresewert.", "Der Wert muß zwischen ", " und ",
                  " liegen."};
  t.table_full = {"Es kann kein weiterer Zyklus erstellt werden.",
                  "Wenn Sie weitere Zyklen erstellen wollen, müssen Sie einen Zyklus löschen."};
  t.overlap =
      "Der von Ihnen eingebene Zyklus überschneidet \nsich mit einem bereits erstellten "
      "Zyklus!";
  t.start_past =
      "Zyklus ist nicht mehr realisierbar,\ndie Startzeit darf nicht in der "
      "Vergangenheit liegen!";
  return t;
}

// Fills the same fields as make_editor_texts_german. A field left out here would stay
// default-constructed in English only.
EditorTexts make_editor_texts_english() {
  EditorTexts t;
  t.comment_too_long = "Too many characters, max. 25 characters please!";
  t.date_limit = {"You may fix the start date of a cycle only",
                  " within a 14-days-period in advance!"};
  t.bad_date = "You have entered no valid Date!";
  t.bad_time = "You have entered no valid time!";
  t.bad_duration = "You have entered no valid duration!";
  t.set_range = {" is not a valid set temperature value.", "The value has to be between ", " and ",
                 " in this case."};
  t.hyst_range = {" is not a valid hysteresis value.", "The value must has to be between ", " and ",
                  " in this case."};
  t.table_full = {"No further cycle could be created.",
                  "If you want to create a new cycle you have to delete a cycle."};
  t.overlap = "The created cycle overlaps an existing cycle!";
  t.start_past = "Cycle cannot be realized anymore, start time must \nnot be in the past!";
  return t;
}

// Captions of the main window's controls, one field per control. The field names are the control
// names as they stand, and kCaptionFields maps lookup names to these fields.
MainCaptions make_main_captions_german() {
  MainCaptions c;
  c.DateiZyklus1 = "&Datei / Zyklus";
  c.Neu1 = "&Neu";
  c.ffnen1 = "Öffn&en";
  c.Speichern1 = "&Speichern";
  c.Drucken1 = "D&rucken";
  c.Beenden1 = "&Beenden";
  c.Bearbeiten1 = "&Bearbeiten";
  c.Ausschneiden1 = "Ausschneiden";
  c.Kopieren1 = "Kopieren";
  c.Einfgen1 = "Einfügen";
  c.Einstellungen1 = "Einstellun&gen";
  c.AuswahlSchnittstelle1 = "&Auswahl Schnittstelle";
  c.ComName1 = "Be&zeichnung der Schnittstelle";
  c.N4 = "&Hilfe";
  c.Hilfe1 = "Inh&alt Hilfe";
  c.RadioBut_C = "Temperaturen in °C";
  c.RadioBut_F = "Temperaturen in °F";
  c.Label_cycle = "Dateiname :";
  c.Label_start = "Startdatum";
  c.Label_starttime = "Startzeit";
  c.Label_duration = "Zyklusdauer";
  c.Label_endless = "Endlosbetrieb";
  c.Label_target1 = "Solltemp. 1";
  c.Label_target2 = "Solltemp. 2";
  c.Label_hyst1 = "Hysterese1";
  c.Label_hyst2 = "Hysterese2";
  c.Label_prea = "Vorheizung";
  c.RadioBut_prea_off = "Aus";
  c.RadioBut_prea_on = "Ein";
  c.Label_comment = "Kommentar";
  c.But_new = "&Neu";
  c.But_open = "Öffn&en";
  c.But_save = "&Speichern";
  c.But_print = "Seite d&rucken";
  c.But_takeover = "&Werte übernehmen";  // Alt+W takes over from the keyboard
  // Six column headers of the cycle table, in column order; main_caption hands them out as Memo1
  // to Memo6. The CR LF inside a header splits it over two lines.
  c.memo_headers = {"Zyklus",        "Datum\r\nStart",  "Uhrzeit\r\nStart",
                    "Datum\r\nEnde", "Uhrzeit\r\nEnde", "Status"};
  c.Label_act1 = "Aktuelle Temperatur 1:";
  c.Label_act2 = "Aktuelle Temperatur 2:";
  c.But_start = "START";
  c.But_stop = "STOP";
  c.open_dialog_title = "Öffnen";
  c.save_dialog_title = "Speichern";
  c.Button1 = "Zyklus\r\nlöschen";
  return c;
}

// Fills the same fields as the German captions; main_captions(0) returns this set.
MainCaptions make_main_captions_english() {
  MainCaptions c;
  c.DateiZyklus1 = "&File / Cycle";
  c.Neu1 = "&New";
  c.ffnen1 = "Op&en";
  c.Speichern1 = "&Save";
  c.Drucken1 = "P&rint";
  c.Beenden1 = "&Quit";
  c.Bearbeiten1 = "E&dit";
  c.Ausschneiden1 = "Cut";
  c.Kopieren1 = "Copy";
  c.Einfgen1 = "Paste";
  c.Einstellungen1 = "Settin&gs";
  c.AuswahlSchnittstelle1 = "&Select interface";
  c.ComName1 = "&Indication of the interface";
  c.N4 = "&Help";
  c.Hilfe1 = "&Topic Help";
  c.RadioBut_C = "Temperatures in °C";
  c.RadioBut_F = "Temperatures in °F";
  c.Label_cycle = "Filename :";
  c.Label_start = "Start date";
  c.Label_starttime = "Start time";
  c.Label_duration = "Cycle duration";
  c.Label_endless = "Continuous op.";
  c.Label_target1 = "Set temp.1";
  c.Label_target2 = "Set temp.2";
  c.Label_hyst1 = "Hysteresis1";
  c.Label_hyst2 = "Hysteresis2";
  c.Label_prea = "Pre-heating";
  c.RadioBut_prea_off = "Off";
  c.RadioBut_prea_on = "On";
  c.Label_comment = "Comment";
  c.But_new = "&New";
  c.But_open = "Op&en";
  c.But_save = "&Save";
  c.But_print = "P&rint Page";
  c.But_takeover = "&Implement Values";  // Alt+I
  c.memo_headers = {"Cycle",       "Start\r\nDate", "Start\r\nTime",
                    "End\r\nDate", "End\r\nTime",   "Status"};
  c.Label_act1 = "Current temperature 1:";
  c.Label_act2 = "Current temperature 2:";
  c.But_start = "START";
  c.But_stop = "STOP";
  c.open_dialog_title = "Open";
  c.save_dialog_title = "Save";
  c.Button1 = "Clear cycle ";
  return c;
}

// Control name -> caption field, for the lookup by name.
struct CaptionField {
  const char* control;
  // A pointer to member, so one entry picks the same field out of whichever language's
  // MainCaptions main_caption is given. One table therefore serves both languages.
  std::string MainCaptions::*field;
};
// Lookup names for main_caption. Most are the field's own name, but the two dialogs are looked up
// as OpenDialog1 and SaveDialog1. The six table headers are not listed here and are found by the
// Memo loop instead. A caption field missing from this list can be filled but never found by name.
const CaptionField kCaptionFields[] = {
    {"DateiZyklus1", &MainCaptions::DateiZyklus1},
    {"Neu1", &MainCaptions::Neu1},
    {"ffnen1", &MainCaptions::ffnen1},
    {"Speichern1", &MainCaptions::Speichern1},
    {"Drucken1", &MainCaptions::Drucken1},
    {"Beenden1", &MainCaptions::Beenden1},
    {"Bearbeiten1", &MainCaptions::Bearbeiten1},
    {"Ausschneiden1", &MainCaptions::Ausschneiden1},
    {"Kopieren1", &MainCaptions::Kopieren1},
    {"Einfgen1", &MainCaptions::Einfgen1},
    {"Einstellungen1", &MainCaptions::Einstellungen1},
    {"AuswahlSchnittstelle1", &MainCaptions::AuswahlSchnittstelle1},
    {"ComName1", &MainCaptions::ComName1},
    {"N4", &MainCaptions::N4},
    {"Hilfe1", &MainCaptions::Hilfe1},
    {"RadioBut_C", &MainCaptions::RadioBut_C},
    {"RadioBut_F", &MainCaptions::RadioBut_F},
    {"Label_cycle", &MainCaptions::Label_cycle},
    {"Label_start", &MainCaptions::Label_start},
    {"Label_starttime", &MainCaptions::Label_starttime},
    {"Label_duration", &MainCaptions::Label_duration},
    {"Label_endless", &MainCaptions::Label_endless},
    {"Label_target1", &MainCaptions::Label_target1},
    {"Label_target2", &MainCaptions::Label_target2},
    {"Label_hyst1", &MainCaptions::Label_hyst1},
    {"Label_hyst2", &MainCaptions::Label_hyst2},
    {"Label_prea", &MainCaptions::Label_prea},
    {"RadioBut_prea_off", &MainCaptions::RadioBut_prea_off},
    {"RadioBut_prea_on", &MainCaptions::RadioBut_prea_on},
    {"Label_comment", &MainCaptions::Label_comment},
    {"But_new", &MainCaptions::But_new},
    {"But_open", &MainCaptions::But_open},
    {"But_save", &MainCaptions::But_save},
    {"But_print", &MainCaptions::But_print},
    {"But_takeover", &MainCaptions::But_takeover},
    {"Label_act1", &MainCaptions::Label_act1},
    {"Label_act2", &MainCaptions::Label_act2},
    {"But_start", &MainCaptions::But_start},
    {"But_stop", &MainCaptions::But_stop},
    {"OpenDialog1", &MainCaptions::open_dialog_title},
    {"SaveDialog1", &MainCaptions::save_dialog_title},
    {"Button1", &MainCaptions::Button1},
};

// Start page texts and settings in German. Besides words, they decide which logo shows, which
// language switch is enabled and the chart's left axis range.
StartTexts make_start_texts_german() {
  StartTexts t;
  t.intro_lines = {"Sie haben sich für ein OXR-Produkt entschieden.",
                   " ",
                   "Mit der vorliegenden Software wird Ihnen der Betrieb der beheizten Pumpe",
                   "über ein PC-Terminal ermöglicht",
                   "Bitte stellen Sie sicher, dass die Pumpe gemäss der OXR-Betriebsanleitung",
                   "korrekt angeschlossen ist."};
  t.address_lines = {"OXR Musterpumpen GmbH, Beispielweg 12, 12345 Musterstadt",
                     "Telefon: +49 (0)1234 5678-0, Fax: +49 (0)1234 5678-99"};
  t.logo_de_visible = true;
  t.logo_en_visible = false;
  // Only the switch to the other language is enabled. The German set leaves the English switch on,
  // and the English set does the reverse.
  t.deutsch_enabled = false;
  t.englisch_enabled = true;
  t.start_caption = "START";
  t.quit_caption = "Beenden";
  t.pump_hint = "Beheizte Pumpe";
  t.logo_hint = "Firmenlogo OXR";
  t.question_line1 = "Sie starten die OXR Pumpensteuerung.";
  t.question_line2 =
      "Sollen die abgespeicherten Zyklen mit Status 'bitte starten' aufgerufen werden?";
  t.yes_caption = "Ja";
  t.no_caption = "Nein";
  t.abort_caption = "Abbrechen";
  t.chart_bottom_title = "Zeit";
  t.chart_title = "Temperaturverlauf";
  // The left axis spans 0 to 250 in the German set and 0 to 500 in the English set.
  t.chart_left_min = 0.0;
  t.chart_left_max = 250.0;
  return t;
}

StartTexts make_start_texts_english() {
  StartTexts t;
  // The English intro has five lines and the German one six, so whatever shows intro_lines has to
  // go by its size, not by a fixed count.
  t.intro_lines = {"You have selected a OXR-product.", "",
                   "With this software you are able to operate the heated pump via PC.",
                   "Please ensure that the pump is connected in accordance to the ",
                   "relevant OXR operating instructions."};
  t.address_lines = {"OXR Musterpumpen GmbH, Beispielweg 12, 12345 Musterstadt, Germany",
                     "Phone: +49 1234 5678-0, Fax: +49 1234 5678-99"};
  t.logo_de_visible = false;
  t.logo_en_visible = true;
  t.deutsch_enabled = true;
  t.englisch_enabled = false;
  t.start_caption = "START";
  t.quit_caption = "Quit";
  t.pump_hint = "The heated pump";
  t.logo_hint = "The firm-sign of OXR";
  t.question_line1 = "You are starting the OXR Pump Control.";
  t.question_line2 = "Do you want to take over the cycles with status 'please start'?";
  t.yes_caption = "Yes";
  t.no_caption = "No";
  t.abort_caption = "Quit";
  t.chart_bottom_title = "Time";
  t.chart_title = "Temperature diagram";
  t.chart_left_min = 0.0;
  t.chart_left_max = 500.0;
  return t;
}

// A control name with its English and German accessible names, returned by accessible_name
// straight from these literals.
struct NamePair {
  const char* control;
  const char* english;
  const char* german;
};
// Searched in order by exact control name; a name that is not listed gets nullptr.
const NamePair kAccessibleNames[] = {
    {"SpeButdateup", "Start date +1 day", "Startdatum +1 Tag"},
    {"SpeButdatedown", "Start date -1 day", "Startdatum -1 Tag"},
    {"SpeButtimehourup", "Start time +1 hour", "Startzeit +1 Stunde"},
    {"SpeButtimehourdown", "Start time -1 hour", "Startzeit -1 Stunde"},
    {"SpeButtimeminup", "Start time +1 minute", "Startzeit +1 Minute"},
    {"SpeButtimemindown", "Start time -1 minute", "Startzeit -1 Minute"},
    {"SpeButdurhourup", "Cycle duration +1 hour", "Zyklusdauer +1 Stunde"},
    {"SpeButdurhourdown", "Cycle duration -1 hour", "Zyklusdauer -1 Stunde"},
    {"SpeButdurminup", "Cycle duration +1 minute", "Zyklusdauer +1 Minute"},
    {"SpeButdurmindown", "Cycle duration -1 minute", "Zyklusdauer -1 Minute"},
    {"SpeButset1up", "Set temperature 1 +1 degree", "Solltemperatur 1 +1 Grad"},
    {"SpeButset1down", "Set temperature 1 -1 degree", "Solltemperatur 1 -1 Grad"},
    {"SpeButset2up", "Set temperature 2 +1 degree", "Solltemperatur 2 +1 Grad"},
    {"SpeButset2down", "Set temperature 2 -1 degree", "Solltemperatur 2 -1 Grad"},
    {"SpeButhyst1up", "Hysteresis 1 +1 degree", "Hysterese 1 +1 Grad"},
    {"SpeButhyst1down", "Hysteresis 1 -1 degree", "Hysterese 1 -1 Grad"},
    {"SpeButhyst2up", "Hysteresis 2 +1 degree", "Hysterese 2 +1 Grad"},
    {"SpeButhyst2down", "Hysteresis 2 -1 degree", "Hysterese 2 -1 Grad"},
    {"BBStop", "Stop the measuring cycle", "Messzyklus stoppen"},
    {"OXR_Logo", "The firm-sign of OXR", "Firmenlogo OXR"},
    {"OXR_LogoE", "The firm-sign of OXR", "Firmenlogo OXR"},
    {"Pumpe", "The heated pump", "Beheizte Pumpe"},
    {"ProgramiconD", "Pump Control", "Pumpensteuerung"},
    {"ProgramiconE", "Pump Control", "Pumpensteuerung"},
    {"RichEdit1", "Help text", "Hilfetext"},
};

// Row word and column names for the cycle table's cells, with index 0 English and index 1 German,
// matching column(lang).
const char* const kCellRowWord[2] = {"Row ", "Zeile "};
const char* const kCellColumns[2][6] = {
    {"Cycle", "Start date", "Start time", "End date", "End time", "Status"},
    {"Zyklus", "Startdatum", "Startzeit", "Enddatum", "Endzeit", "Status"}};

}  // namespace

// Builds both columns of the message table on first use and returns references into it. Since
// C++11 that static initialization is thread-safe, and the references stay valid for the life of
// the program.
const std::string& message_text(int lang, int k) {
  static const auto table = [] {
    // Two columns of kMessageCount strings, English in column 0 and German in column 1, copied
    // from the literals once.
    std::array<std::array<std::string, kMessageCount>, 2> t;
    for (int i = 0; i < kMessageCount; ++i) {
      t[0][i] = kMessages[i].english;
      t[1][i] = kMessages[i].german;
    }
    return t;
  }();
  // A number outside 0 to kMessageCount - 1 throws std::out_of_range. The language never causes a
  // throw, because column maps any value to 0 or 1.
  if (k < 0 || k >= kMessageCount) throw std::out_of_range("message number");
  return table[column(lang)][k];
}

// Same scheme for the texts named by AddedText. The enumerator's value is the row, and the
// static_assert after the table keeps the table length in step with the enum.
const std::string& added_text(int lang, AddedText which) {
  constexpr std::size_t kCount = std::size(kAddedTexts);
  static const auto table = [] {
    std::array<std::array<std::string, kCount>, 2> t;
    for (std::size_t i = 0; i < kCount; ++i) {
      t[0][i] = kAddedTexts[i].english;
      t[1][i] = kAddedTexts[i].german;
    }
    return t;
  }();
  // at() throws std::out_of_range for a value cast past the last enumerator, instead of reading
  // past the row.
  return table[column(lang)].at(static_cast<std::size_t>(which));
}

// Replaces %1 to %9 with the values given, %1 taking the first. Example: fill_in("Cycle %1 ended:
// %2", {"7", "OK"}) gives "Cycle 7 ended: OK".
std::string fill_in(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // k is the next character minus '1'. For a character below '1' the int goes negative and the
    // size_t cast makes it huge, so it fails k < 9, just as the last character of the text does
    // with k = 9.
    const std::size_t k = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : 9;
    // A placeholder without a value (%3 when two values are given), %0, or a % not followed by a
    // digit is copied as it stands. Only a replaced placeholder skips its digit.
    if (text[i] == '%' && k < 9 && k < values.size()) {
      out += *(values.begin() + k);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Status codes by number, the same in both languages except the null slot, which takes message 83
// in each language. Any code outside the table gets an empty string.
const std::string& status_code_text(int lang, int code) {
  static const auto table = [] {
    std::array<std::array<std::string, kStatusCodeCount>, 2> t;
    for (int l = 0; l < 2; ++l) {
      for (int i = 0; i < kStatusCodeCount; ++i) {
        // Filled per language because the null slot's text differs between English and German.
        // Calling message_text here builds its own table first if needed.
        t[l][i] = kStatusCodes[i] ? kStatusCodes[i] : message_text(l, kDataReceivedMsg);
      }
    }
    return t;
  }();
  // A code outside the table returns this empty string and never throws, unlike message_text.
  static const std::string none;
  if (code < 0 || code >= kStatusCodeCount) return none;
  return table[column(lang)][code];
}

// Both sets are built on the first call, whichever language it asks for. Language 0 is English and
// anything else German, as in column.
const EditorTexts& editor_texts(int lang) {
  static const EditorTexts english = make_editor_texts_english();
  static const EditorTexts german = make_editor_texts_german();
  return lang == 0 ? english : german;
}

const MainCaptions& main_captions(int lang) {
  static const MainCaptions english = make_main_captions_english();
  static const MainCaptions german = make_main_captions_german();
  return lang == 0 ? english : german;
}

// Looks a control up by name: first among the captions in kCaptionFields, then Memo1 to Memo6 for
// the table headers. Any other name gives nullptr, so callers must check the result. A returned
// pointer points into the static caption set and stays valid.
const char* main_caption(int lang, std::string_view control_name) {
  const MainCaptions& c = main_captions(lang);
  for (const CaptionField& f : kCaptionFields) {
    // c.*f.field selects this language's caption through the member pointer.
    if (control_name == f.control) return (c.*f.field).c_str();
  }
  for (int i = 0; i < 6; ++i) {
    // Builds "Memo1" to "Memo6" on each try, so names such as Memo0 or Memo7 match nothing.
    if (control_name == "Memo" + std::to_string(i + 1)) return c.memo_headers[i].c_str();
  }
  return nullptr;
}

const StartTexts& start_texts(int lang) {
  static const StartTexts english = make_start_texts_english();
  static const StartTexts german = make_start_texts_german();
  return lang == 0 ? english : german;
}

// Aggregate-initialized in the order of PageHeaderTexts' members, so each string's position
// decides which label it becomes. Both sets must keep the same order and count.
const PageHeaderTexts& page_header_texts(int lang) {
  // clang-format off
  static const PageHeaderTexts english{
      "No measuring cycle and no measurement file on display",
      "Cycle", "File", "Comment",
      "Start", "End", "Cycle duration", "continuous operation", "running",
      "Set temp. 1", "Set temp. 2", "Hysteresis 1", "Hysteresis 2",
      "Operation mode", "Pre-heating", "On", "Off",
      "Printed",
      "Zone 1", "Zone 2",
      "Measured values", "Min.", "Max.", "Mean",
      "Settling time", "not reached",
      "Share in set ± hysteresis", "Excursions"};
  static const PageHeaderTexts german{
      "Kein Messzyklus und keine Messdatei in der Anzeige",
      "Zyklus", "Datei", "Kommentar",
      "Start", "Ende", "Zyklusdauer", "Endlosbetrieb", "läuft",
      "Solltemp. 1", "Solltemp. 2", "Hysterese 1", "Hysterese 2",
      "Betriebsmodus", "Vorheizung", "Ein", "Aus",
      "Gedruckt",
      "Zone 1", "Zone 2",
      "Messwerte", "Min.", "Max.", "Mittelwert",
      "Einregelzeit", "nicht erreicht",
      "Anteil in Soll ± Hysterese", "Ausreißer"};
  // clang-format on
  return lang == 0 ? english : german;
}

// Five labels per language in FileDialogLabels' member order. The open and save sets differ only
// in their first and last entries.
const FileDialogLabels& open_dialog_labels(int lang) {
  static const FileDialogLabels english{"Open", "Quit", "Filetyp:", "Filename:", "Search in:"};
  static const FileDialogLabels german{"Öffnen", "Abrechen",
                                       "Dateityp:", "Dateiname:", "Suchen in:"};
  return lang == 0 ? english : german;
}

const FileDialogLabels& save_dialog_labels(int lang) {
  static const FileDialogLabels english{"&Save", "Quit", "Filetyp:", "Filename:", "Save"};
  static const FileDialogLabels german{"&Speichern", "Abrechen",
                                       "Dateityp:", "Dateiname:", "Speichern"};
  return lang == 0 ? english : german;
}

// Built in ReferenceTexts' member order, like the other text sets. The %1 placeholders have the
// form fill_in replaces.
const ReferenceTexts& reference_texts(int lang) {
  static const ReferenceTexts english{
      "&Load reference…",
      "Remo&ve reference",
      "Reference 1",
      "Reference 2",
      "Reference: %1",
      "Deviation from the reference",
      "The file %1 holds no measured values.\nOnly a measurement file can be a reference."};
  static const ReferenceTexts german{
      "Referenz &laden…",
      "Referenz en&tfernen",
      "Referenz 1",
      "Referenz 2",
      "Referenz: %1",
      "Abweichung von der Referenz",
      "Die Datei %1 enthält keine Messwerte.\nNur eine Messdatei kann als Referenz dienen."};
  return lang == 0 ? english : german;
}

// A linear search by exact name. The literal itself is returned, so the pointer stays valid for
// the whole run; unknown names give nullptr.
const char* accessible_name(int lang, std::string_view control_name) {
  for (const NamePair& n : kAccessibleNames) {
    if (control_name == n.control) return lang == 0 ? n.english : n.german;
  }
  return nullptr;
}

// Only rows 1 to 5 and columns 1 to 6 are accepted; anything else throws std::out_of_range.
// Example: language 1, row 2, column 3 gives "Zeile 2, Startzeit".
std::string cell_accessible_name(int lang, int row, int column_no) {
  if (row < 1 || row > 5 || column_no < 1 || column_no > 6) {
    throw std::out_of_range("table cell");
  }
  // column maps the language, so any value other than 0 uses the German words.
  const int l = column(lang);
  return kCellRowWord[l] + std::to_string(row) + ", " + kCellColumns[l][column_no - 1];
}

}  // namespace oxr
