#include "ProgramModel.h"

#include "core/ShownPath.h"

#include "ChartFileCommands.h"
#include "CompositeCommands.h"
#include "DerivedChartSetup.h"
#include "EphemerisView.h"
#include "InputChecks.h"
#include "SlotClock.h"
#include "LanguageRelabel.h"
#include "ListCommands.h"
#include "atlas/PlaceClock.h"
#include "Selection.h"

#include "core/ChartInstant.h"
#include "core/Clock.h"
#include "core/Codepage.h"
#include "core/CommaText.h"
#include "core/ConversionError.h"
#include "core/CoordText.h"
#include "core/DateText.h"
#include "core/DerivedCharts.h"
#include "core/Ephemeris.h"
#include "core/EphemerisRange.h"
#include "core/MidpointRecord.h"
#include "core/SafeFile.h"
#include "core/TimeText.h"
#include "core/ZoneText.h"
#include "drawing/ChartDrawing.h"



#include <algorithm>
#include <cmath>
#include <utility>

namespace ortolan {

namespace {
constexpr int kEqualHouses = 5;
}

tProgramModel::tProgramModel(const tClock& clock, tDialogs& dialogs, QObject* parent)
    : QObject(parent), clock_(clock), dialogs_(dialogs) {
    text_.clock = &clock_;
    // Chart two counts as a chart of unknown time until it is calculated.
    Slot(tOneTwoCo::two).unknownTime = true;
    // The chart commands wait while a list search runs.
    connect(&lists_, &tTransitLists::SearchFinished, this,
            [this] { ephemeris_.Release(tEphemerisOwner::tUse::ListSearch); });
    connect(&ephemerisSearch_, &tEphemerisSearch::Finished, this, [this](int slot) {
        ephemeris_.Release(tEphemerisOwner::tUse::ViewSearch);
        tEphemerisView(*this, tOneTwoCo(slot)).SearchEnded();
    });
    // A collection scan computes charts without stored positions on its worker.
    connect(&collections_, &tCollectionsModel::SearchForFinished, this,
            [this] { ephemeris_.Release(tEphemerisOwner::tUse::CollectionScan); });
    connect(&collections_, &tCollectionsModel::AnalysisFinished, this, [this] {
        if (!collections_.Busy())
            ephemeris_.Release(tEphemerisOwner::tUse::CollectionScan);
    });
    connect(&collections_, &tCollectionsModel::MissingFiles, this, [this](const QStringList& paths) {
        for (const QString& path : paths)
            dialogs_.ShowError(Text(QStringLiteral("File not found")) + ": " + ShownPath(path));
    });
}

tProgramModel::~tProgramModel() { Shutdown(); }

void tProgramModel::Initialise(const QString& programDir, const QLocale& locale) {
    locale_ = locale;
    text_.fs = FormatSettingsForLocale(locale);
    dirs_ = BaseDirectories(programDir);
    languages_ = ListLanguages(dirs_.CurrDir);
    ReadDirsIni(dirs_);
    // No preferences saved yet (a file holding only the recent charts counts as none).
    placeOffer_ = !tIniFile::Load(PreferencesPath()).HasKey(QStringLiteral("Default Location"), QStringLiteral("Lon Deg"));
    LoadPrefsClick();
    collections_.SetDataDir(dirs_.DataDir);
    if (dirs_.ephePathTooLong)
        startupProblems_ << [this] { return Text(QStringLiteral("ErrEphePath")) + "\n" + dirs_.EphDir; };
    SetEphemerisPath(dirs_.EphDirBytes);
    ephemerisOpen_ = true;
    clockFacts_ = ClockFactsAt(clock_.Now());
    ConfigureAtlas();
    map_.SetProgramDir(dirs_.CurrDir);
}

void tProgramModel::ConfigureAtlas() {
    atlas_.Configure(dirs_.AtlasDir, &lang_, &text_, lanSuffix_ == QLatin1String("_de"), prefs_.updateServer);
}

void tProgramModel::Shutdown() {
    ephemeris_.StopViewSearch();
    lists_.Cancel();
    lists_.Wait(-1);
    listExport_.Cancel();
    listExport_.Wait(-1);
    if (ephemerisOpen_)
        CloseEphemeris();
    ephemerisOpen_ = false;
}

bool tProgramModel::LoadLanguage(const QString& suffix) {
    const QString file = dirs_.CurrDir + "res" + suffix + ".lng";
    if (!lang_.LoadLangFile(file)) {
        ReportMissingLanguageFile(file);
        return false;
    }
    ApplyLanguageTexts();
    return true;
}

void tProgramModel::ReportMissingLanguageFile(const QString& file) {
    // Said in the language that could be loaded instead, and during start-up
    // only once the window is up: a box before it would stop the start.
    const auto message = [this, file] {
        const QString text = Text(QStringLiteral("LangFileMissing"));
        return text == kMissingKey ? QStringLiteral("The language file \"%1\" cannot be read.").arg(file) : text.arg(file);
    };
    if (startupDone_)
        dialogs_.ShowError(message());
    else
        startupProblems_ << message;
}

void tProgramModel::ReportStartupProblems() {
    startupDone_ = true;
    const auto problems = std::exchange(startupProblems_, {});
    for (const auto& problem : problems)
        dialogs_.ShowError(problem());
}

bool tProgramModel::SelectLanguage(int index) {
    if (index < 0 || index >= int(languages_.size()))
        return false;
    // The same language again changes nothing, and keeps the preferences
    // page's unsaved edits.
    if (index == languageIndex_ && !initLanguage_)
        return true;
    const tLanguageEntry& e = languages_[size_t(index)];
    const auto orEmpty = [](const QString& suffix) { return suffix == QLatin1String("_en") ? QString() : suffix; };
    const QString suffix = orEmpty(e.suffix);
    const tTextContext before = text_;
    if (!LoadLanguage(suffix))
        return false;
    // The new letters before anything reads a coordinate: the preferences
    // below, and the charts recalculated after the change.
    ApplyLanguageTexts();
    if (!initLanguage_) {
        RelabelCoordinates(*this, before);
        // An open list speaks the language it was made in, in its headings
        // and its lines: it is closed, as the search page's grids are emptied.
        for (tOneTwoCo slot : {tOneTwoCo::one, tOneTwoCo::two, tOneTwoCo::co})
            lists_.Close(slot);
    }
    languageIndex_ = index;
    lanSuffix_ = suffix;
    lanTutSuffix_ = orEmpty(e.tutorialSuffix);
    lanSabSuffix_ = orEmpty(e.sabianSuffix);

    const auto sabianText = ReadTextFile(SabiansPath());
    sabians_ = sabianText ? SplitLines(*sabianText) : QStringList();
    sabiansEnabled_ = sabians_.size() >= 360;
    startUrl_ = QString(dirs_.HelpDir).replace(QLatin1Char(' '), QLatin1String("%20")) + "tutorial" + lanTutSuffix_ + ".html";

    actions_ = LoadActions(tIniFile::Load(PreferencesPath()), lang_);
    // The lists are filled anew in the new language, at their first choices:
    // the Sun, Pluto and no midpoint.
    selections_ = tSelections{};
    if (initLanguage_)
        initLanguage_ = false;
    else
        LoadPrefsClick(true);
    ConfigureAtlas();
    emit LanguageChanged();
    return true;
}

void tProgramModel::LoadPrefsClick(bool fromLanguageBox) {
    ReadDirsIni(dirs_);
    const tIniFile ini = tIniFile::Load(PreferencesPath());
    if (!fromLanguageBox) {
        const QString code = ini.ReadString(QStringLiteral("Language Settings"), QStringLiteral("LanguageCode"),
                                            QStringLiteral("_en"));
        int index = -1, english = -1;
        for (int i = 0; i < int(languages_.size()); ++i) {
            if (languages_[size_t(i)].suffix == code)
                index = i;
            if (languages_[size_t(i)].suffix == QLatin1String("_en"))
                english = i;
        }
        // A language that is not installed (any more) falls back to English;
        // without a readable English file, to any language that can be read.
        if (index < 0)
            index = english;
        if (index != languageIndex_ || initLanguage_) {
            if (index < 0)
                ReportMissingLanguageFile(dirs_.CurrDir + "res.lng");
            bool loaded = index >= 0 && SelectLanguage(index);
            for (int i = 0; !loaded && i < int(languages_.size()); ++i)
                loaded = i != index && SelectLanguage(i);
            if (!loaded)
                lang_.SetLines({});  // nothing readable: every text shows its missing mark
        }
    }
    prefs_ = ReadPreferences(ini, text_);
    // The language shown is the one chosen, whatever the file says.
    if (languageIndex_ >= 0)
        prefs_.languageCode = languages_[size_t(languageIndex_)].suffix;
    ApplyPrefs();
}

void tProgramModel::ApplyPrefs() {
    ApplyPreferences(prefs_, options_);
    options_.points.ephePath = dirs_.EphDirBytes;
    // The user's lots beside the preferences; a changed complaint is shown once.
    QStringList lotErrors;
    options_.points.lotTable =
        LotTableOf(dirs_.SettingsDir.isEmpty() ? QString() : dirs_.SettingsDir + kLotFileName, &lotErrors);
    if (!lotErrors.isEmpty() && lotErrors != lotErrors_)
        dialogs_.ShowError(Text(QStringLiteral("LotFileErrors")) + "\n" + lotErrors.join(QLatin1Char('\n')));
    lotErrors_ = lotErrors;
    for (tSlotState& s : slots_)
        s.rulerSystem = prefs_.rulership;
    ApplyLanguageTexts();
}

bool tProgramModel::SavePrefsClick() {
    if (!WritePreferencesFile())
        return false;
    dialogs_.ShowInfo(Text(QStringLiteral("PrefsSaved")));
    return true;
}

std::optional<tIniFile> tProgramModel::PreferencesToRewrite(bool asked) {
    QString reason;
    auto ini = tIniFile::LoadForUpdate(PreferencesPath(), &reason);
    // Written over, its other settings would be lost for good.
    if (!ini && (asked || !prefsUnreadableSaid_)) {
        prefsUnreadableSaid_ = true;
        dialogs_.ShowError(Text(QStringLiteral("PrefsUnreadable")) + "\n" + PreferencesPath() + "\n" + reason);
    }
    return ini;
}

bool tProgramModel::WritePreferencesFile(bool quiet) {
    MakeFolder(dirs_.SettingsDir);
    auto read = PreferencesToRewrite(!quiet);
    if (!read)
        return false;
    tIniFile& ini = *read;
    WritePreferences(ini, prefs_, text_);
    const QString failure = WriteFileSafely(PreferencesPath(), ini.ToText().toUtf8());
    if (!failure.isEmpty()) {
        if (!quiet)
            dialogs_.ShowError(Text(QStringLiteral("PrefsFailed")) + "\n" + PreferencesPath() + "\n" + failure);
        return false;
    }
    return true;
}

void tProgramModel::AddRecentChart(const QString& path) {
    prefs_.recentCharts = WithRecentChart(prefs_.recentCharts, path);
    // Only this list changes in the file: the other preferences keep what
    // was saved, not what the page shows unsaved.
    MakeFolder(dirs_.SettingsDir);
    auto ini = PreferencesToRewrite(false);
    if (!ini) {
        emit RecentChartsChanged();
        return;
    }
    WriteRecentCharts(*ini, prefs_.recentCharts);
    // A folder the user cannot write keeps the list for this run only.
    WriteFileSafely(PreferencesPath(), ini->ToText().toUtf8());
    emit RecentChartsChanged();
}

void tProgramModel::SetActions(const tActions& actions) {
    actions_ = actions;
    MakeFolder(dirs_.SettingsDir);
    auto ini = PreferencesToRewrite(true);
    if (!ini)
        return;
    SaveActions(*ini, actions_);
    const QString failure = WriteFileSafely(PreferencesPath(), ini->ToText().toUtf8());
    if (!failure.isEmpty())
        dialogs_.ShowError(Text(QStringLiteral("PrefsFailed")) + "\n" + PreferencesPath() + "\n" + failure);
}

QString tProgramModel::SabiansPath() const { return dirs_.HelpDir + "sabians" + lanSabSuffix_ + ".lng"; }

QString tProgramModel::SabianListText() const {
    // The composite page lists the composite's symbols.
    const tSlotState& chart = Slot(active_);
    if (chart.planets.size() < size_t(kChartListSize) || !sabiansEnabled_)
        return {};
    const auto sabian = [this](double longitude) {
        const int degree = int(std::trunc(longitude));
        return sabians_.value(((degree % 360) + 360) % 360);
    };
    // Beside each name its place, and the symbol's degree counted from one
    // as the symbols are named ("Pisces 22" for 21°34' Pisces).
    const QStringList signs = ParseCommaText(Text(QStringLiteral("list_search_signs.Items")));
    const auto place = [&signs](double longitude) {
        const double lon = std::fmod(std::fmod(longitude, 360.0) + 360.0, 360.0);
        const int sign = std::min(int(lon / 30.0), 11);
        const double inSign = lon - 30.0 * sign;
        const int degree = int(inSign), minute = std::min(int((inSign - degree) * 60.0), 59);
        const QString name = signs.value(sign);
        return QStringLiteral("%1\u00B0%2' %3 (%3 %4)").arg(degree).arg(minute, 2, 10, QLatin1Char('0')).arg(name).arg(degree + 1);
    };
    QStringList lines;
    const auto add = [&](int code, double longitude) {
        lines << BodyName(lang_, angles_, code) + QStringLiteral(" \u2013 ") + place(longitude) << sabian(longitude) << QString();
    };
    for (int pos = 0; pos < kBodyCount; ++pos) {
        const tPlanet& p = chart.planets[size_t(pos)];
        if (!p.Valid)
            continue;
        add(p.PlanetNo == code::TrueNode ? code::NorthNode : p.PlanetNo, p.PlanetPos);
        if (p.PlanetNo == code::TrueNode)
            add(code::SouthNode, p.PlanetPos + 180.0);
    }
    if (!chart.unknownTime) {
        add(code::Ascendant, chart.planets[kAscendantPos].PlanetPos);
        add(code::Midheaven, chart.planets[kMidheavenPos].PlanetPos);
    }
    return lines.join(QStringLiteral("\n"));
}

void tProgramModel::ShowKeyedMessage(const QString& key, int n) {
    QStringList parts;
    for (int i = 1; i <= n; ++i)
        parts << Text(key + "*" + QString::number(i));
    dialogs_.ShowInfo(parts.join(QStringLiteral("\r\n\r\n")));
}

void tProgramModel::ApplyLanguageTexts() {
    text_.eraMark = Text(QStringLiteral("BCStr"));
    text_.eastLetter = Text(QStringLiteral("East"));
    text_.westLetter = Text(QStringLiteral("West"));
    // Weekday names (in lists) follow the program's language; the date and
    // time patterns stay those of the computer.
    text_.fs.locale = QLocale(QLocale(lanSuffix_.isEmpty() ? QStringLiteral("en") : lanSuffix_.mid(1)).language(),
                              locale_.territory());
    const bool equal = options_.chart.houseSystem == kEqualHouses;
    angles_.mc = Text(equal ? QStringLiteral("MCStringE") : QStringLiteral("MCString"));
    angles_.ic = Text(equal ? QStringLiteral("ICStringE") : QStringLiteral("ICString"));
    collections_.SetGroupWord(Text(QStringLiteral("Group")));
    collections_.SetWeights(options_.draw.weights);
}

void tProgramModel::ReportSelectionErrors(tSlotState& slot, const QStringList& errors) {
    if (errors.isEmpty())
        return;
    slot.listError = true;
    // The list bar keeps the reason once the message is gone.
    QStringList reasons;
    for (const QString& key : errors)
        reasons << Text(key);
    slot.listHeading = Text(QStringLiteral("MSG_CAP_ERROR")) + ": " + reasons.join(QLatin1Char(' '));
    for (const QString& reason : reasons)
        dialogs_.ShowError(reason);
}

bool tProgramModel::CalcAll(bool natalOnly, bool reCalc, bool /*synOnly*/, int compSyn) {
    if (!ephemeris_.ForCommand())
        return false;  // the list worker uses the ephemeris until it ends
    ApplyLanguageTexts();  // the angle names follow the house system

    // The composite page computes chart one; its output goes to the composite slot.
    const tOneTwoCo slotId = active_;
    const tOneTwoCo chartId = slotId == tOneTwoCo::two ? tOneTwoCo::two : tOneTwoCo::one;
    tSlotState& slot = Slot(slotId);
    tSlotState& chart = Slot(chartId);
    tSlotState& other = Slot(chartId == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one);

    if (slot.lastSelPlanet == slot.selPlanet && slot.selPlanet != 200)
        slot.selPlanet = 0;
    slot.lastSelPlanet = slot.selPlanet;
    if (chart.calcWhat >= 1)
        other.calcWhat = 0;  // only one chart can be derived at a time
    slot.listError = false;
    slot.listHeading.clear();

    // The calculation checks its own input on every road into it (calculate
    // button, Return in a field, move buttons, loading, the API): an unreadable
    // text is reported and replaced before it is read, and early dates gain
    // their Julian mark so they are computed in the calendar the field shows.
    // A refused text is replaced and named in the message; the chart of the
    // replacement is calculated only when the user asks again.
    if (!CheckInput(chartId))
        return false;
    // A zone from the atlas follows a new date or time.
    RefreshAtlasZone(*this, chartId);

    const tChartInput& in = chart.input;
    const tLonLat birth = ParseLonLat(text_, in.lon, in.lat, kDegreeSign);
    tInstant instant;
    try {
        instant = ReadInstant(text_, in.date, in.time, in.tz, birth.lon);
    } catch (const tConversionError&) {
        dialogs_.ShowError(Text(QStringLiteral("aMsgTZ")));
        return false;
    }
    chart.unknownTime = instant.timeUnknown;

    tChartPlace place{birth.lon, birth.lat};
    if (in.relocationOn) {
        const tLonLat reloc = ParseLonLat(text_, in.lonReloc, in.latReloc, kDegreeSign);
        place = {reloc.lon, reloc.lat};
    }

    const bool timeUnknown = chart.unknownTime;
    if (!CompositeLocked)
        Slot(tOneTwoCo::co).unknownTime =
            Slot(tOneTwoCo::one).unknownTime || Slot(tOneTwoCo::two).unknownTime;

    for (auto [id, key] : {std::pair{tOneTwoCo::one, "One"}, std::pair{tOneTwoCo::two, "Two"}}) {
        tSlotState& s = Slot(id);
        if (s.input.person.endsWith(QLatin1Char('|')) && s.calcWhat == 0)
            s.input.person = Text(QString::fromLatin1(key));
    }

    if (compSyn >= 0)
        Slot(tOneTwoCo::co).compSyn = compSyn;

    // A derived chart (progression, direction) computes the other slot's
    // natal chart at the progressed instant and at its own birth place. The
    // composite page computes chart one as chart one's page would, so that
    // chart one's list always matches its page.
    const tDerivedRun run = SetupDerivedChart(*this, chartId);
    tComputedChart computed;
    if (run.IsDerived()) {
        tDerivedRequest request;
        request.mode = run.mode;
        request.natal = &other.planets;
        request.natalJd = run.natal.jdUt;
        request.targetJd = instant.jdUt;
        request.natalPlace = run.natalPlace;
        computed = ComputeDerivedChart(request, options_.chart).chart;
        place = run.natalPlace;
    } else {
        computed = ComputeChart(instant.jdUt, place, options_.chart, timeUnknown);
    }
    // Without the Sun there is no chart to show (no wheel, no day or night):
    // say why and keep the chart shown before.
    if (!computed.planets.empty() && !computed.planets[0].Valid) {
        dialogs_.ShowError(SunNotComputableText(lang_, dirs_.EphDirBytes) + " " + Text(QStringLiteral("ChartKept")));
        return false;
    }
    // A solar eclipse's central place is offered in the map window's fields.
    if (computed.eclipseCentre) {
        map_.geoLon = FormatCoordValue(text_, computed.eclipseCentre->lon, true, kDegreeSign, false);
        map_.geoLat = FormatCoordValue(text_, computed.eclipseCentre->lat, false, kDegreeSign, false);
    }
    chart.derived = run.IsDerived();
    chart.derivedNatalJd = run.IsDerived() ? run.natal.jdUt : 0.0;

    tSelectionOptions selOptions;
    selOptions.cycleMode = options_.cycleMode;
    selOptions.natalOnly = natalOnly;
    selOptions.eventChart = slotId != tOneTwoCo::co && in.IsEvent();
    selOptions.shortOutput = options_.shortOutput;
    selOptions.lilith = options_.chart.lilith;
    lastCheck_ = CheckSelections(selections_, selOptions, run.IsDerived() ? run.natal.iyear : instant.iyear);
    selections_ = lastCheck_.selections;
    if (lastCheck_.midpointCode < 0)
        slot.midpoint.reset();
    ReportSelectionErrors(slot, lastCheck_.errors);
    // A refused list request shows the error in the list's heading, not the
    // lines of the list before.
    if (!natalOnly && slot.listError)
        lists_.Refuse(slotId, slot.listHeading, QString());

    chart.planets = std::move(computed.planets);
    chart.houses = computed.houses;
    chart.night = computed.night;
    // Stars and lots belong to the natal moment; a derived chart shows only
    // which of its bodies have no data.
    tChartPointsOptions pointOptions;
    pointOptions.ephePath = options_.points.ephePath;
    chart.points = ComputeChartPoints(chart.planets, instant.jdUt, ChartFlags(options_.chart), computed.obliquity,
                                      timeUnknown, run.IsDerived() ? pointOptions : options_.points);

    if (lastCheck_.midpointCode >= 0 && !reCalc && slotId != tOneTwoCo::co)
        slot.midpoint = MakeMidpointRecord(chart.planets, lastCheck_.natalCode,
                                           lastCheck_.midpointCode, lang_, angles_);

    chart.wheelOffset = timeUnknown ? 0.0 : chart.houses.cusps[1];
    DrawSlot(chartId);
    // The other chart's overlay shows this chart: it follows every change.
    const tOneTwoCo otherId = chartId == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one;
    const bool overlayShowsThis = other.hasSyn && other.planets.size() == size_t(kChartListSize);
    if (overlayShowsThis)
        DrawSlot(otherId);
    // The side panel describes its body in this chart, never in the chart
    // shown before; a body this chart does not show empties it.
    tSelection(*this).ShowContext(chartId, chart.sidePanelTag);

    tChartData& data = slot.chartData;
    data.julianDay = instant.jdUt;
    data.movingCode = lastCheck_.movingCode;
    data.zoneHours = instant.dTZ;
    data.latitude = place.lat;
    data.longitude = place.lon;
    data.siderealTime = computed.siderealTime;
    data.obliquity = computed.obliquity;
    data.timeUnknown = timeUnknown;
    data.natalProgressed = IsProgressedCode(lastCheck_.natalCode);
    data.calendarFlag = run.IsDerived() ? run.natal.gregflag : instant.gregflag;
    chart.chartData = data;


    emit SlotCalculated(chartId);
    if (overlayShowsThis)
        emit SlotCalculated(otherId);
    if (!reCalc && tCompositeCommands(*this).CompositeStep(false)) {
        DrawSlot(tOneTwoCo::co);
        // The composite's side panel shows the body clicked last, else its Sun.
        const int selected = Slot(tOneTwoCo::co).selPlanet;
        tSelection(*this).ShowContext(tOneTwoCo::co, selected > 0 && selected < 200 ? selected : 1);
        emit SlotCalculated(tOneTwoCo::co);
    }

    // A list request hands over to the search worker last, once nothing here
    // needs the ephemeris any more; derived charts list nothing.
    if (!natalOnly && lastCheck_.errors.isEmpty() && lastCheck_.natalCode != code::SabianSymbols && !chart.derived) {
        tListChart listChart{computed, options_.chart, place, instant.jdUt, instant.dTZ, instant.gregflag};
        listChart.chart.planets = chart.planets;
        tListCommands(*this).StartList(slotId, listChart, selOptions.eventChart, instant.iyear);
    }
    return true;
}

QString tProgramModel::HouseSystemText(tOneTwoCo chart) const {
    const QString chosen = Text(QStringLiteral("HouseSystem%1").arg(options_.chart.houseSystem));
    if (!Slot(chart).houses.fellBack)
        return chosen;
    return Text(QStringLiteral("HousesFellBack")).arg(chosen, Text(QStringLiteral("HouseSystem4")));
}

QDate tProgramModel::Today() const { return clock_.Now().date(); }

QDateTime tProgramModel::CurrentMoment() const { return clock_.Now(); }

tDrawTexts tProgramModel::DrawTexts() const {
    tDrawTexts texts;
    texts.lang = &lang_;
    texts.angles = angles_;
    texts.phaseShort = ParseCommaText(Text(QStringLiteral("PlanetPhaseShort")));
    texts.sabians = sabians_;
    return texts;
}

namespace {

// The colour of a chart laid over another: that of its derived entries, or
// the partner colour.
tArgb PartnerColour(const tChartList& partner) {
    if (partner.empty())
        return colour::Black;
    return partner.front().Progressed ? colour::Progressed : partner.front().Directed ? colour::Directed : colour::Partner;
}

} // namespace

tSlotDrawInput tProgramModel::SlotDrawInput(tOneTwoCo slotId) const {
    if (slotId == tOneTwoCo::co)
        return CompositeDrawInput();
    const tOneTwoCo chartId = slotId;
    const tSlotState& slot = Slot(slotId);
    const tSlotState& chart = Slot(chartId);
    const tSlotState& partner = Slot(chartId == tOneTwoCo::one ? tOneTwoCo::two : tOneTwoCo::one);
    const bool withPartner = slot.hasSyn && partner.planets.size() == size_t(kChartListSize);

    tSlotDrawInput in;
    in.slot = slotId;
    in.chart = &chart.planets;
    in.points = &chart.points;
    in.partner = withPartner ? &partner.planets : nullptr;
    in.partnerColour = PartnerColour(withPartner ? partner.planets : tChartList());
    in.timeUnknown = chart.unknownTime;
    in.partnerTimeUnknown = partner.unknownTime;
    in.night = chart.night;
    in.selPlanet = slot.selPlanet;
    in.selPlanetSet = slot.selPlanetSet;
    in.midpoint = slot.midpoint;
    in.lilith = options_.chart.lilith;

    // The name header: the chart's person, then the partner or the relocation place.
    const tChartInput& own = chart.input;
    in.headerLine1 = own.person;
    if (withPartner) {
        if (own.relocationOn)
            in.headerLine1 += " (" + RelocationPlaceName(own) + ")";
        in.headerLine2 = partner.input.person;
        in.headerLine2Colour = in.partnerColour;
    } else if (own.relocationOn) {
        in.headerLine2 = "(" + RelocationPlaceName(own) + ")";
    }
    return in;
}

tSlotDrawInput tProgramModel::CompositeDrawInput() const {
    const tSlotState& co = Slot(tOneTwoCo::co);
    const tSlotState* partner = co.compSyn == 1 ? &Slot(tOneTwoCo::one) : co.compSyn == 2 ? &Slot(tOneTwoCo::two) : nullptr;
    if (partner && partner->planets.size() != size_t(kChartListSize))
        partner = nullptr;
    tSlotDrawInput in;
    in.slot = tOneTwoCo::co;
    in.chart = &co.planets;
    in.partner = partner ? &partner->planets : nullptr;
    in.partnerColour = PartnerColour(partner ? partner->planets : tChartList());
    in.timeUnknown = co.unknownTime;
    in.partnerTimeUnknown = partner && partner->unknownTime;
    in.night = co.night;
    in.selPlanet = co.selPlanet;
    in.selPlanetSet = co.selPlanetSet;
    in.midpoint = co.midpoint;
    in.lilith = options_.chart.lilith;
    in.headerLine1 = Text(QStringLiteral("Composite"));
    if (partner) {
        in.headerLine2 = partner->input.person;
        in.headerLine2Colour = in.partnerColour;
    }
    return in;
}

tDrawOptions tProgramModel::SlotDrawOptions(tOneTwoCo slotId) const {
    tDrawOptions draw = options_.draw;
    draw.houseSystem = options_.chart.houseSystem;
    draw.rulerSystem = Slot(slotId).rulerSystem;
    draw.aspects = Slot(slotId).aspects;
    return draw;
}

void tProgramModel::DrawSlot(tOneTwoCo slotId) {
    tSlotState& slot = Slot(slotId);
    const tSlotDrawInput in = SlotDrawInput(slotId);
    const tDrawOptions draw = SlotDrawOptions(slotId);
    const tDrawTexts texts = DrawTexts();
    slot.picture = tChartDrawing(in, draw, texts, false).Draw();
}

bool tProgramModel::CheckInput(tOneTwoCo chart) {
    if (inputCheckRunning_)
        return true;
    inputCheckRunning_ = true;
    const bool valid = tInputChecks(*this).CheckChart(chart);
    inputCheckRunning_ = false;
    if (!valid)
        emit InputReplaced(chart);
    return valid;
}

void tProgramModel::RefreshSlot(tOneTwoCo chart) {
    const tOneTwoCo previous = active_;
    active_ = chart;
    CalcAll(true);
    active_ = previous;
}

void tProgramModel::SetSaveMarks(tOneTwoCo chart, bool visible) {
    tSlotState& s = Slot(chart);
    const bool derived = s.calcWhat != 0;
    s.saveVisible = derived ? false : visible;
    s.saveEventVisible = !derived;
    s.untouched = false;
}

void tProgramModel::Now(tOneTwoCo slotId) {
    if (slotId == tOneTwoCo::co || !ephemeris_.ForCommand())
        return;
    {
        const tOneTwoCo previous = active_;
        active_ = slotId;
        const bool abort = tChartFileCommands(*this).AbortIfNotSaved(false);
        active_ = previous;
        if (abort)
            return;
    }
    FillNow(slotId);
}

void tProgramModel::FillNow(tOneTwoCo slotId) {
    if (slotId == tOneTwoCo::co || !ephemeris_.ForCommand())
        return;
    // The new chart shows its input panel alone: the lists of the chart
    // before (and of the composite made with it) go.
    lists_.Close(slotId);
    lists_.Close(tOneTwoCo::co);
    const QDateTime now = clock_.Now();
    tChartInput& in = Slot(slotId).input;
    in.person = Text(QStringLiteral("Now"));
    in.tzname.clear();
    const std::optional<tClockReading> placeClock =
        options_.defaultZone.isEmpty()
            ? std::nullopt
            : PlaceClockAt(dirs_.AtlasDir, options_.defaultZone, now, lanSuffix_ == QLatin1String("_de"));
    if (placeClock) {
        const QDate d = placeClock->local.date();
        in.date = FormatDateText(text_, {d.year(), d.month(), d.day(), false, false}, false, false);
        const QTime t = placeClock->local.time();
        in.time = FormatTimeText(text_, {t.hour(), t.minute(), t.second()});
        in.tz = placeClock->zone.tzText;
        in.dstState = DstStateOf(placeClock->zone.dst);
        in.tzname = placeClock->zone.name;
    } else {
        // The computer's zone at this moment: a running program follows a
        // change of summer time.
        const tClockFacts facts = ClockFactsAt(now);
        const QDate d = now.date();
        in.date = FormatDateText(text_, {d.year(), d.month(), d.day(), false, false}, false, false);
        const QTime t = now.time();
        in.time = FormatTimeText(text_, {t.hour(), t.minute(), t.second()});
        in.tz = FormatZoneText(facts.TimeDiff);
        in.dstState = facts.DSTisActive ? 1 : 0;
    }
    in.lon = options_.defaultLon;
    in.lat = options_.defaultLat;
    in.place = options_.defaultPlace;
    in.country = options_.defaultCountry;
    in.via.clear();
    in.comment.clear();
    in.kind = tChartInput::kEventKind;
    in.source = 0;
    in.relocationOn = false;
    in.relocPlace.clear();
    in.relocCountry.clear();
    in.lonReloc.clear();
    in.latReloc.clear();
    Slot(slotId).collections = {};
    Slot(slotId).calcWhat = 0;
    SetSaveMarks(slotId, true);
    RefreshSlot(slotId);
    // It can be saved, but closing or replacing it loses nothing the user did.
    Slot(slotId).untouched = true;
}

} // namespace ortolan
