#pragma once

#include "Actions.h"
#include "Dialogs.h"
#include "EphemerisOwner.h"
#include "Languages.h"
#include "ListExportRun.h"
#include "Preferences.h"
#include "ReturnCommands.h"
#include "SlotState.h"
#include "TimingModel.h"
#include "collections/CollectionsModel.h"

#include "atlas/AtlasModel.h"
#include "map/MapModel.h"

#include "core/ClockFacts.h"
#include "core/Directories.h"
#include "core/FormatSettings.h"
#include "core/Lang.h"
#include "core/SelectionRules.h"
#include "drawing/DrawInput.h"
#include "points/ChartPoints.h"
#include "timeseries/EphemerisSearch.h"
#include "timeseries/TransitLists.h"

#include <QObject>

#include <array>
#include <functional>

namespace ortolan {

class tClock;

// Options the calculation reads from the preferences page.
struct tCalcOptions {
    tChartSettings chart;          // house system, zodiac, Lilith
    tDrawOptions draw;             // aspect families, orbs, shown minor bodies, colours
    bool cycleMode = false;        // mundane switch
    bool shortOutput = false;
    QString defaultLon = QStringLiteral("0\u00B000 W");
    QString defaultLat = QStringLiteral("0\u00B000 S");
    QString defaultPlace;
    QString defaultCountry;
    int listTimes = 0;             // tListTimes: clock of the place, chart's zone, UT
    QString defaultZone;  // the default place's zone rule file: "Now" keeps its clock time
    tChartPointsOptions points;    // stars, lots, parallels, antiscia of the charts
};

// The program state that the main window shows: three chart slots with
// their input texts and computed charts, the selections and options, and
// the operations every chart command ends in. Needs no window; message
// boxes go through tDialogs.
class tProgramModel : public QObject {
    Q_OBJECT

public:
    tProgramModel(const tClock& clock, tDialogs& dialogs, QObject* parent = nullptr);
    ~tProgramModel() override;

    // Start-up: directories from dirs.ini, the language, the ephemeris path
    // and the computer's zone. locale supplies the date pattern settings.
    void Initialise(const QString& programDir, const QLocale& locale);
    // Releases the ephemeris. Safe to call more than once.
    void Shutdown();

    // The one calculation entry: reads the active slot's input texts,
    // computes the chart and stores it. natalOnly: no list search is
    // prepared; reCalc: the midpoint record and the composite are kept;
    // compSyn: the chart drawn around the composite (0 none, 1 chart one,
    // 2 chart two, -1 the one drawn so far).
    // Returns false when the input could not be read (reported already).
    bool CalcAll(bool natalOnly = true, bool reCalc = false, bool synOnly = false, int compSyn = -1);

    // Fills a slot with the present moment at the default place and
    // calculates it. Asks first when the chart has unsaved changes. With an
    // atlas zone for the default place the moment is that place's clock time
    // (summer time as the atlas says), else the computer's.
    void Now(tOneTwoCo slot);
    // Now without the question (the chart is replaced as it stands).
    void FillNow(tOneTwoCo slot);

    // The first start's offer to set the default place: shown while no
    // preferences were saved before the start (no default place in the
    // file) and it was neither taken nor dismissed.
    bool PlaceOfferVisible() const { return placeOffer_; }
    void HidePlaceOffer() { placeOffer_ = false; }

    // What a drawing pass of a slot needs: its chart, the chart laid over it,
    // selection, midpoint and name header; its options; the texts.
    tSlotDrawInput SlotDrawInput(tOneTwoCo slot) const;
    tDrawOptions SlotDrawOptions(tOneTwoCo slot) const;
    tDrawTexts DrawTexts() const;

    // Recalculates and redraws one chart (the active page stays).
    void RefreshSlot(tOneTwoCo chart);
    // The save marks of a chart: visible while it has unsaved changes. A
    // derived chart (progression, direction) shows none.
    void SetSaveMarks(tOneTwoCo chart, bool visible);
    const QLocale& Locale() const { return locale_; }

    // Texts.
    QString Text(const QString& key) const { return LangText(lang_, key); }
    // The house system a chart was drawn in, with a note when the one chosen
    // is undefined at its latitude and Porphyry stands in for it.
    QString HouseSystemText(tOneTwoCo chart) const;
    const tLangData& Lang() const { return lang_; }
    const tTextContext& TextContext() const { return text_; }
    const tAngleNames& AngleNames() const { return angles_; }
    // Loads a language file from the program folder (res.lng, res_de.lng).
    bool LoadLanguage(const QString& suffix);
    // Shows what went wrong during start-up (a missing language file, an
    // ephemeris path too long) once the window is up; later problems are
    // shown at once.
    void ReportStartupProblems();

    // Languages and preferences.
    const std::vector<tLanguageEntry>& Languages() const { return languages_; }
    int LanguageIndex() const { return languageIndex_; }
    // Chooses a language of the list: loads its texts, Sabian file and
    // tutorial address; after start-up the preferences are read again
    // (without their language). False when its file cannot be read.
    bool SelectLanguage(int index);
    const QString& LanSuffix() const { return lanSuffix_; }
    const QStringList& Sabians() const { return sabians_; }
    bool SabiansEnabled() const { return sabiansEnabled_; }
    // The degree-text file of the language.
    QString SabiansPath() const;
    QString StartUrl() const { return startUrl_; }
    // Reads dirs.ini and ortolan.ini into the options (the restore button).
    // fromLanguageBox: after a change of language, which is not re-read.
    void LoadPrefsClick(bool fromLanguageBox = false);
    // Writes the preferences (the save button); reports "PrefsSaved".
    bool SavePrefsClick();
    // Writes the preferences without a word on success (a failure is
    // reported unless quiet); makes the settings folder on first use.
    bool WritePreferencesFile(bool quiet = false);
    // The chart files opened or saved last, newest first; a new one is kept
    // in the preferences file at once.
    const QStringList& RecentCharts() const { return prefs_.recentCharts; }
    void AddRecentChart(const QString& path);
    tPreferences& Prefs() { return prefs_; }
    // Applies the preferences page's values to the calculation and drawing.
    void ApplyPrefs();
    QString PreferencesPath() const { return dirs_.SettingsDir + kPreferencesFileName; }
    // The eight shortcut actions (read at start-up and with every language).
    const tActions& Actions() const { return actions_; }
    void SetActions(const tActions& actions);  // stores them in the preferences file
    // The Sabian symbols of the bodies (and, with a known time, the angles) of
    // the chart last calculated, as the Sabian window shows them.
    QString SabianListText() const;
    // The texts of key*1 ... key*n, separated by blank lines, as information.
    void ShowKeyedMessage(const QString& key, int n);

    // State.
    tSlotState& Slot(tOneTwoCo s) { return slots_[size_t(s)]; }
    const tSlotState& Slot(tOneTwoCo s) const { return slots_[size_t(s)]; }
    tOneTwoCo ActiveSlot() const { return active_; }
    void SetActiveSlot(tOneTwoCo s) { active_ = s; }
    tCalcOptions& Options() { return options_; }
    const tCalcOptions& Options() const { return options_; }
    QDate Today() const;
    QDateTime CurrentMoment() const;
    tSelections& Selections() { return selections_; }
    const tSelectionCheck& LastSelectionCheck() const { return lastCheck_; }
    const tDirectories& Dirs() const { return dirs_; }
    const tClockFacts& ClockFacts() const { return clockFacts_; }
    tDialogs& Dialogs() { return dialogs_; }
    // True while the calculation runs its input checks: a field left while
    // their message is open must not start a second check.
    bool InputCheckRunning() const { return inputCheckRunning_; }
    // The checks of a chart's input texts (and relocation coordinates when
    // relocated): false when a refused text was replaced and named; then
    // InputReplaced is emitted and nothing should be calculated.
    bool CheckInput(tOneTwoCo chart);
    // The collection searches of the search page.
    tCollectionsModel& Collections() { return collections_; }
    // The atlas: installed countries, atlas dialog and download window.
    tAtlasModel& Atlas() { return atlas_; }
    // The map window's fields and pages.
    tMapModel& Map() { return map_; }
    const tMapModel& Map() const { return map_; }
    bool CompositeLocked = false;
    // Who may use the ephemeris: every calculation, search and export asks here.
    tEphemerisOwner& Ephemeris() { return ephemeris_; }
    const tEphemerisOwner& Ephemeris() const { return ephemeris_; }
    // The time-series lists of the three slots and their worker.
    tTransitLists& Lists() { return lists_; }
    const tTransitLists& Lists() const { return lists_; }
    // The export of a list, on its own worker (it holds the ephemeris while it runs).
    tListExportRun& ListExport() { return listExport_; }
    // The search of the ephemeris view's exact events (it holds the ephemeris
    // while it runs and gives way to any command).
    tEphemerisSearch& EphemerisSearch() { return ephemerisSearch_; }
    const tEphemerisSearch& EphemerisSearch() const { return ephemerisSearch_; }
    // The return chart shown last (the Return command's previous and next).
    tReturnState& Returns() { return returns_; }
    const tReturnState& Returns() const { return returns_; }
    // The timing window's directions, time lords and void Moon.
    tTimingModel& Timing() { return timing_; }
    const tTimingModel& Timing() const { return timing_; }

signals:
    // A slot's chart list and facts were replaced.
    void SlotCalculated(ortolan::tOneTwoCo slot);
    // A refused input text was replaced and nothing was calculated: the
    // fields show the replacement, the chart stays the one before.
    void InputReplaced(ortolan::tOneTwoCo slot);
    // Another language was applied: every caption must be set again.
    void LanguageChanged();
    // The recent charts or the default place offer changed.
    void RecentChartsChanged();
    void PlaceOfferChanged();

private:
    void ApplyLanguageTexts();
    void ConfigureAtlas();
    void DrawSlot(tOneTwoCo slotId);
    tSlotDrawInput CompositeDrawInput() const;
    void ReportSelectionErrors(tSlotState& slot, const QStringList& errors);

    const tClock& clock_;
    tDialogs& dialogs_;
    tDirectories dirs_;
    tLangData lang_;
    tTextContext text_;
    tAngleNames angles_;
    tClockFacts clockFacts_;
    tCalcOptions options_;
    tSelections selections_;
    tSelectionCheck lastCheck_;
    std::array<tSlotState, 3> slots_;
    tOneTwoCo active_ = tOneTwoCo::one;
    QLocale locale_;
    std::vector<tLanguageEntry> languages_;
    int languageIndex_ = -1;
    QString lanSuffix_, lanTutSuffix_, lanSabSuffix_;
    bool initLanguage_ = true;
    QStringList sabians_;
    QStringList lotErrors_;  // the user's lot file's last complaints
    bool sabiansEnabled_ = false;
    QString startUrl_;
    tPreferences prefs_;
    tActions actions_;
    bool ephemerisOpen_ = false;
    bool inputCheckRunning_ = false;
    bool startupDone_ = false;
    bool placeOffer_ = false;
    // The preferences file as read for rewriting; std::nullopt when it exists
    // but cannot be read, which is said once a run (always when `asked`).
    std::optional<tIniFile> PreferencesToRewrite(bool asked);
    bool prefsUnreadableSaid_ = false;
    QList<std::function<QString()>> startupProblems_;  // messages, composed when shown
    void ReportMissingLanguageFile(const QString& file);
    tTransitLists lists_;
    tEphemerisSearch ephemerisSearch_;
    tEphemerisOwner ephemeris_{ephemerisSearch_};
    tCollectionsModel collections_;
    tAtlasModel atlas_;
    tMapModel map_;
    tReturnState returns_;
    tListExportRun listExport_{*this};
    tTimingModel timing_{*this};
};

} // namespace ortolan
