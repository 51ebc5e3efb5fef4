#!/usr/bin/env bash
# make_sounds.sh - generates every sound asset of starcount (cues, praise jingles, piano notes,
# pen and rocket effects, number voices) as mono 44.1 kHz OGG Vorbis, plus the sounds.json manifest.
#
# Usage:
#   tools/make_sounds.sh [ASSETS_DIR]
#
#   ASSETS_DIR defaults to assets/ of this repository. The script writes ASSETS_DIR/sounds/NAME.ogg
#   (removing older .ogg files there first), the English number voices as ASSETS_DIR/sounds/en/_N.ogg, and
#   ASSETS_DIR/sounds.json:
#     {"sounds": {"NAME": {"file": "sounds/NAME.ogg", "duration": SECONDS}, ...,
#                 "_N": {"file": "sounds/_N.ogg", "duration": SECONDS, "languages": {"en": "sounds/en/_N.ogg"}}}}
#   with each duration measured on the encoded file with soxi (3 decimals). An English voice lasts exactly as
#   long as the Arabic one of its number (stretched a little, then padded with silence), so the app's timing
#   does not depend on the language.
#
# Needs: bash, sox (soxi), espeak-ng with its Arabic voice "ar" and English voice "en", oggenc (vorbis-tools), awk.
# Set KEEP_WORK=1 to keep the temporary folder of intermediate WAV files for inspection.
#
# Reproducible: two runs with the same tool versions give byte-identical files. sox runs in
# repeatable mode (-R: fixed seed for noise, pluck and dither), espeak-ng renders the same text the
# same way, and oggenc gets a fixed stream serial per file (--serial) and writes no date tags.
# Other builds of libvorbis or sox may round differently, so compare files made with one toolset.
#
# Number voices: synthesised from the word table NUMBER_WORDS below. To use real recordings, put
# them in VOICES_DIR (default tools/voices/) as _1.wav .. _20.wav (any rate, mono or stereo; .flac
# and .ogg work too); each one found is used instead of espeak-ng, with the same silence trimming,
# fades and level. The word column of the table says what each recording must say; tools/voices/README.md
# tells a family or teacher how to record them.
#
# Everything is built at full precision in a temporary folder; finish() then fades the edges,
# normalises the peak to -3 dBFS, reduces to 16 bit and encodes.

set -euo pipefail
export LC_ALL=C.UTF-8

readonly RATE=44100
readonly PEAK_DB=-3
readonly OGG_QUALITY=3

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
assets_dir=${1:-"$(cd "$script_dir/.." && pwd)/assets"}
sounds_dir="$assets_dir/sounds"
voices_dir=${VOICES_DIR:-"$script_dir/voices"}

for tool in sox soxi espeak-ng oggenc awk; do
    command -v "$tool" >/dev/null || { echo "make_sounds: '$tool' not found" >&2; exit 1; }
done

work=$(mktemp -d)
trap '[[ -n ${KEEP_WORK:-} ]] || rm -rf "$work"' EXIT

SOX=(sox -R -q -V1)
FLOAT=(-r "$RATE" -c 1 -e floating-point -b 32)
serial=1000
NAMES=()
counter=0

# --- small helpers -----------------------------------------------------------------------------

calc() { awk "BEGIN { printf \"%.6f\", $* }"; }

# Scientific note name (C4, F#5, Bb3) to Hz, equal temperament with A4 = 440 Hz.
hz() {
    awk -v n="$1" 'BEGIN {
        split("C C# D D# E F F# G G# A A# B", names, " ")
        letter = substr(n, 1, 1); rest = substr(n, 2); acc = 0
        if (substr(rest, 1, 1) == "#") { acc = 1; rest = substr(rest, 2) }
        else if (substr(rest, 1, 1) == "b") { acc = -1; rest = substr(rest, 2) }
        for (i = 1; i <= 12; i++) if (names[i] == letter) semi = i - 1
        midi = (rest + 1) * 12 + semi + acc
        printf "%.4f", 440 * 2 ^ ((midi - 69) / 12)
    }'
}

# tmp VAR... : gives each named variable the path of a fresh scratch file.
tmp() {
    local var
    for var in "$@"; do
        counter=$((counter + 1))
        printf -v "$var" '%s/t%d.wav' "$work" "$counter"
    done
}

# partial OUT FREQ AMP DUR DECAY_DB_PER_S [WAVE] [ATTACK_S]
# One tone that starts after a short attack and falls exponentially by DECAY dB per second
# (sox's logarithmic fade is a straight line in dB). DECAY 0 holds the level.
partial() {
    local out=$1 f=$2 amp=$3 dur=$4 decay=$5 wave=${6:-sine} attack=${7:-0.003}
    if [[ $decay == 0 ]]; then
        "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth "$dur" "$wave" "$f" fade h "$attack" vol "$amp"
        return
    fi
    local ramp
    ramp=$(calc "100 / $decay")
    if awk "BEGIN { exit !($ramp >= $dur) }"; then
        # Cut before it has died away: close with a few milliseconds of fade so it does not click.
        "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth "$ramp" "$wave" "$f" fade l 0 "$ramp" "$ramp" \
            trim 0 "$dur" fade h "$attack" "$dur" 0.004 vol "$amp"
    else
        "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth "$ramp" "$wave" "$f" fade l 0 "$ramp" "$ramp" \
            pad 0 "$(calc "$dur - $ramp")" fade h "$attack" vol "$amp"
    fi
}

# mix OUT IN... : sums the inputs (sox scales each by 1/n; levels are normalised at the end).
mix() {
    local out=$1; shift
    if (($# == 1)); then cp "$1" "$out"; else "${SOX[@]}" -m "$@" "${FLOAT[@]}" "$out"; fi
}

# note OUT TIMBRE FREQ DUR : one note built from the partial table of TIMBRE.
#   Each table row is "ratio amplitude decay_dB_per_s".
note() {
    local out=$1 timbre=$2 f=$3 dur=$4 files=() ratio amp decay wave=sine attack=0.003 rel=0.02
    local rows
    case $timbre in
        piano)
            # Slightly stretched partials (string stiffness); upper partials fade faster and
            # higher notes decay faster, as on a real instrument.
            local k
            k=$(calc "sqrt($f / 261.63)")
            rows=$(awk -v k="$k" 'BEGIN {
                split("1 0.55 0.38 0.22 0.14 0.09 0.06", a, " ")
                for (n = 1; n <= 7; n++)
                    printf "%.6f %s %.3f\n", n * sqrt(1 + 0.0004 * n * n), a[n], (24 + 14 * (n - 1)) * k
            }')
            attack=0.002; rel=0.08 ;;
        bell)  rows=$'1 1 55\n2 0.45 85\n3 0.25 120\n4.2 0.12 170'; attack=0.002; rel=0.03 ;;
        glock) rows=$'1 1 30\n2.76 0.35 80\n5.40 0.15 140'; attack=0.001; rel=0.03 ;;
        brass) rows=$'1 1 6\n2 0.6 8\n3 0.42 10\n4 0.28 12\n5 0.16 14\n6 0.08 16'; attack=0.018; rel=0.05 ;;
        flute) rows=$'1 1 4\n2 0.25 6\n3 0.1 8'; wave=triangle; attack=0.02; rel=0.05 ;;
        soft)  rows=$'1 1 14\n2 0.22 22'; wave=triangle; attack=0.008; rel=0.04 ;;
        *) echo "make_sounds: unknown timbre $timbre" >&2; exit 1 ;;
    esac
    while read -r ratio amp decay; do
        local p; tmp p
        partial "$p" "$(calc "$f * $ratio")" "$amp" "$dur" "$decay" "$wave" "$attack"
        files+=("$p")
    done <<<"$rows"
    local m; tmp m
    mix "$m" "${files[@]}"
    "${SOX[@]}" "$m" "${FLOAT[@]}" "$out" fade t 0 "$dur" "$rel"
}

# sequence OUT TOTAL_S EVENTS : EVENTS has one "start_s dur_s note timbre" per line; the notes
# are placed at their starts and summed, and the result is cut or padded to TOTAL_S.
sequence() {
    local out=$1 total=$2 events=$3 start dur name timbre files=()
    while read -r start dur name timbre; do
        [[ -z $start ]] && continue
        local n p
        tmp n p
        note "$n" "$timbre" "$(hz "$name")" "$dur"
        "${SOX[@]}" "$n" "${FLOAT[@]}" "$p" pad "$start"
        files+=("$p")
    done <<<"$events"
    local m; tmp m
    mix "$m" "${files[@]}"
    "${SOX[@]}" "$m" "${FLOAT[@]}" "$out" pad 0 "$total" trim 0 "$total"
}

# finish NAME IN [FADE_IN_S] [FADE_OUT_S] [GAIN_DB] : DC removal, edge fades, peak at PEAK_DB (or, given GAIN_DB,
# that gain as it is, with the fades and DC removal left to the caller), 16 bit, OGG Vorbis.
finish() {
    local name=$1 in=$2 fin=${3:-0.003} fout=${4:-0.012} gain=${5:-}
    local wav="$work/final_${name//\//_}.wav"
    if [[ -n $gain ]]; then
        "${SOX[@]}" "$in" -r "$RATE" -c 1 -b 16 -e signed-integer "$wav" gain "$gain"
    else
        "${SOX[@]}" "$in" -r "$RATE" -c 1 -b 16 -e signed-integer "$wav" \
            highpass 25 fade h "$fin" -0 "$fout" gain -n "$PEAK_DB"
    fi
    serial=$((serial + 1))
    oggenc --quiet --serial "$serial" -q "$OGG_QUALITY" -o "$sounds_dir/$name.ogg" "$wav"
    NAMES+=("$name")
}

# --- interface cues ----------------------------------------------------------------------------

make_click() {
    # Two soft taps 75 ms apart; the second one slightly lower and quieter.
    local a b c d n1 n2 t1 t2 p2 out
    tmp a b n1 t1
    partial "$a" 1500 1 0.05 1800 sine 0.001
    partial "$b" 620 1 0.05 900 sine 0.001
    "${SOX[@]}" -n "${FLOAT[@]}" "$n1" synth 0.006 whitenoise lowpass 3000 fade t 0 0.006 0.005 vol 0.3 pad 0 0.044
    mix "$t1" "$a" "$b" "$n1"
    tmp c d n2 t2 p2 out
    partial "$c" 1300 0.8 0.05 1800 sine 0.001
    partial "$d" 540 0.8 0.05 900 sine 0.001
    "${SOX[@]}" -n "${FLOAT[@]}" "$n2" synth 0.006 whitenoise lowpass 2600 fade t 0 0.006 0.005 vol 0.25 pad 0 0.044
    mix "$t2" "$c" "$d" "$n2"
    "${SOX[@]}" "$t2" "${FLOAT[@]}" "$p2" pad 0.075
    mix "$out" "$t1" "$p2"
    local final; tmp final
    "${SOX[@]}" "$out" "${FLOAT[@]}" "$final" lowpass 5000 pad 0 0.2 trim 0 0.15
    finish double_down_click "$final" 0.001 0.01
}

make_ok() {
    # A bright two-step bell "di-ding": G6 grace note into a ringing C7.
    local s; tmp s
    sequence "$s" 0.5 "0 0.12 G6 bell
0.07 0.43 C7 bell
0.07 0.43 C6 glock"
    finish OK "$s" 0.002 0.03
}

make_no() {
    # A soft falling "bonk-bonk": two low, rounded tones that sag in pitch and die away quickly.
    local a b pb out final
    tmp a b pb out final
    partial "$a" 311:277 1 0.17 250 triangle 0.008
    partial "$b" 247:196 1 0.23 200 triangle 0.008
    "${SOX[@]}" "$b" "${FLOAT[@]}" "$pb" pad 0.16
    mix "$out" "$a" "$pb"
    "${SOX[@]}" "$out" "${FLOAT[@]}" "$final" lowpass 900 lowpass 1400 pad 0 0.4 trim 0 0.4
    finish Sound_no "$final" 0.005 0.04
}

# --- praise jingles ----------------------------------------------------------------------------

make_jingles() {
    local s
    # ta_2: plain C major arpeggio up to a held top note.
    tmp s; sequence "$s" 0.9 "0 0.16 C5 brass
0.12 0.16 E5 brass
0.24 0.16 G5 brass
0.36 0.54 C6 brass"
    finish ta_2 "$s"
    # ta_3: bells climbing G-C-E-G with the last note rung as a chord.
    tmp s; sequence "$s" 1.0 "0 0.3 G4 bell
0.13 0.3 C5 bell
0.26 0.3 E5 bell
0.39 0.61 G5 bell
0.39 0.61 C5 bell
0.39 0.61 E5 bell"
    finish ta_3 "$s"
    # ta_4: "ta-daa!" - a short pickup and a full held chord.
    tmp s; sequence "$s" 1.0 "0 0.13 G4 brass
0.15 0.85 C5 brass
0.15 0.85 E5 brass
0.15 0.85 G5 brass
0.15 0.85 C6 brass"
    finish ta_4 "$s"
    # ta_5: F major up-and-up figure on the flute, ending high.
    tmp s; sequence "$s" 1.2 "0 0.14 F5 flute
0.12 0.14 A5 flute
0.24 0.14 C6 flute
0.36 0.14 A5 flute
0.48 0.14 C6 flute
0.60 0.60 F6 flute
0.60 0.60 F5 soft"
    finish ta_5 "$s"
    # ta_6: D major glockenspiel sparkle.
    tmp s; sequence "$s" 1.1 "0 0.35 D5 glock
0.1 0.35 F#5 glock
0.2 0.35 A5 glock
0.3 0.35 D6 glock
0.4 0.7 F#6 glock
0.4 0.7 D6 glock"
    finish ta_6 "$s"
    # ta_7: fanfare "ta-ta-ta-taa" on repeated notes, then up a fourth.
    tmp s; sequence "$s" 1.2 "0 0.1 G4 brass
0.13 0.1 G4 brass
0.26 0.1 G4 brass
0.39 0.81 C5 brass
0.39 0.81 E5 brass
0.39 0.81 G5 brass"
    finish ta_7 "$s"
    # ta_8: a dip down and a sweep up, piano tone.
    tmp s; sequence "$s" 1.4 "0 0.3 E5 piano
0.12 0.3 C5 piano
0.24 0.3 G4 piano
0.36 0.3 C5 piano
0.48 0.3 E5 piano
0.60 0.8 G5 piano
0.60 0.8 C6 piano"
    finish ta_8 "$s"
    # ta_9: quick scale run to the top and a ringing chord.
    tmp s; sequence "$s" 1.5 "0 0.1 C5 soft
0.08 0.1 D5 soft
0.16 0.1 E5 soft
0.24 0.1 F5 soft
0.32 0.1 G5 soft
0.40 0.1 A5 soft
0.48 0.1 B5 soft
0.56 0.94 C6 bell
0.56 0.94 E5 bell
0.56 0.94 G5 bell"
    finish ta_9 "$s"
    # ta_10: B-flat major fanfare: arpeggio, a short pause, and a broad chord.
    tmp s; sequence "$s" 1.6 "0 0.15 Bb4 brass
0.14 0.15 D5 brass
0.28 0.15 F5 brass
0.42 0.12 Bb5 brass
0.62 0.98 Bb5 brass
0.62 0.98 F5 brass
0.62 0.98 D5 brass
0.62 0.98 Bb4 brass
0.62 0.98 Bb6 glock"
    finish ta_10 "$s"
}

# --- piano notes -------------------------------------------------------------------------------

make_piano() {
    # C major from C4 upwards; each note has a short felt "thump" under the strings.
    local scale=(C4 D4 E4 F4 G4 A4 B4 C5 D5 E5 F5 G5 A5 B5) i n thump m
    for i in "${!scale[@]}"; do
        tmp n thump m
        note "$n" piano "$(hz "${scale[$i]}")" 1.0
        "${SOX[@]}" -n "${FLOAT[@]}" "$thump" synth 0.012 brownnoise lowpass 900 fade t 0 0.012 0.01 vol 0.04
        mix "$m" "$n" "$thump"
        finish "Piano$((i + 1))" "$m" 0.001 0.08
    done
}

# --- game and pen effects ----------------------------------------------------------------------

make_spear() {
    # Rocket launch: noise swept upwards through a band filter (overlapping slices, each a little
    # higher), over a low rumble and a rising tone; swells in, then fades as it flies off.
    local noise rumble rise m out slice i files=()
    tmp noise rumble rise m out
    "${SOX[@]}" -n "${FLOAT[@]}" "$noise" synth 2.0 pinknoise
    for i in $(seq 0 11); do
        tmp slice
        "${SOX[@]}" "$noise" "${FLOAT[@]}" "$slice" trim "$(calc "$i * 0.13")" 0.24 \
            bandpass "$(calc "250 * 1.28 ^ $i")" 1.2o vol 3 fade h 0.09 0.24 0.12 pad "$(calc "$i * 0.065")"
        files+=("$slice")
    done
    "${SOX[@]}" -n "${FLOAT[@]}" "$rumble" synth 1.0 brownnoise highpass 40 lowpass 250 vol 0.9
    "${SOX[@]}" -n "${FLOAT[@]}" "$rise" synth 1.0 sine 160:700 vol 0.25
    mix "$m" "${files[@]}" "$rumble" "$rise"
    "${SOX[@]}" "$m" "${FLOAT[@]}" "$out" pad 0 1.0 trim 0 1.0 fade q 0.2 1.0 0.55
    finish SPEAR_Sound "$out" 0.005 0.03
}

make_pens() {
    local a b s out pa pb
    # d: a bright string pluck, two notes up.
    tmp a b pb out
    "${SOX[@]}" -n "${FLOAT[@]}" "$a" synth 0.3 pluck E5 fade t 0 0.3 0.2 vol 0.7
    "${SOX[@]}" -n "${FLOAT[@]}" "$b" synth 0.22 pluck A5 fade t 0 0.22 0.15
    "${SOX[@]}" "$b" "${FLOAT[@]}" "$pb" pad 0.08
    mix "$out" "$a" "$pb"
    tmp s; "${SOX[@]}" "$out" "${FLOAT[@]}" "$s" lowpass 4500 pad 0 0.3 trim 0 0.3
    finish d "$s" 0.002 0.03

    # e: two bubbly pops, each a fast upward pitch sweep that dies away.
    tmp a b pb out
    "${SOX[@]}" -n "${FLOAT[@]}" "$a" synth 0.09 sine 380:1300 fade l 0.004 0.09 0.085
    "${SOX[@]}" -n "${FLOAT[@]}" "$b" synth 0.11 sine 520:1800 fade l 0.004 0.11 0.105 vol 0.8
    "${SOX[@]}" "$b" "${FLOAT[@]}" "$pb" pad 0.11
    mix "$out" "$a" "$pb"
    tmp s; "${SOX[@]}" "$out" "${FLOAT[@]}" "$s" lowpass 7000 pad 0 0.3 trim 0 0.3
    finish e "$s" 0.002 0.03

    # FWF: a little two-note chime.
    tmp s; sequence "$s" 0.3 "0 0.3 B6 glock
0.06 0.24 E7 glock"
    finish FWF "$s" 0.001 0.03
}

make_eraser() {
    # Rubbing: band-limited noise pulsed back and forth about seven times a second.
    local s
    tmp s
    "${SOX[@]}" -n "${FLOAT[@]}" "$s" synth 0.6 pinknoise highpass 900 lowpass 5000 \
        tremolo 7 85 fade q 0.05 0.6 0.15
    finish ERASER "$s" 0.01 0.05
}

# --- number voices -----------------------------------------------------------------------------

# Arabic number names 1 .. 20 for the voices _1 .. _20 (index N is the voice _N).
# Each entry is "word|spelling[|phonemes]": the word is what a recording of _N must say; the spelling is the
# same word with its vowel marks (and the pausal ending -ah written with ha) in the form that
# espeak-ng's "ar" voice needs to pronounce it; without the marks it drops the vowels. Where espeak-ng
# stresses the spelling on the wrong syllable (or drops a vowel), the phonemes column gives the word in
# espeak-ng's own phoneme input ([[...]], ' before the stressed syllable, , before a secondary stress), and
# that is what it speaks. tests/app/phonemes_test.py checks what espeak-ng makes of every entry.
NUMBER_WORDS=(
    ""                                                  # no voice for 0
    "واحد|وَاحِد"                                       # 1
    "اثنان|اِثْنَان|?iTn'a:n"                           # 2: ith-NAAN, not ITH-naan
    "ثلاثة|ثَلَاثَه|Tal'a:Tah"                          # 3: tha-LAA-thah
    "أربعة|أَرْبَعَه"                                   # 4
    "خمسة|خَمْسَه"                                      # 5
    "ستة|سِتَّه|s'it:ah"                                # 6: SIT-tah (the spelling also loses its last vowel)
    "سبعة|سَبْعَه|s'abAah"                              # 7: SAB-ʕah
    "ثمانية|ثَمَانِيَه"                                 # 8
    "تسعة|تِسْعَه"                                      # 9
    "عشرة|عَشَرَه"                                      # 10
    "أحد عشر|أَحَدَ عَشَرْ"                             # 11
    "اثنا عشر|اِثْنَا عَشَرْ"                           # 12
    "ثلاثة عشر|ثَلَاثَةَ عَشَرْ"                        # 13
    "أربعة عشر|أَرْبَعَةَ عَشَرْ|?'aRbaAat,a A'aSaR"    # 14: AR-baʕata
    "خمسة عشر|خَمْسَةَ عَشَرْ"                          # 15
    "ستة عشر|سِتَّةَ عَشَرْ|s'it:at,a A'aSaR"           # 16: SIT-tata
    "سبعة عشر|سَبْعَةَ عَشَرْ|s'abAat,a A'aSaR"         # 17: SAB-ʕata
    "ثمانية عشر|ثَمَانِيَةَ عَشَرْ|Tam'a:ni:at,a A'aSaR"  # 18: tha-MAA-niyata
    "تسعة عشر|تِسْعَةَ عَشَرْ"                          # 19
    "عشرون|عِشْرُون|AiSR'u:n"                           # 20: ʕish-ROON
)
# English number names for the English interface, "word[|phonemes]" as above: in a child's counting the teens
# are stressed on "-teen" (thir-TEEN, not THIR-ty), which espeak-ng's reading of the spelling does not do.
ENGLISH_WORDS=(
    ""
    "one" "two" "three" "four" "five" "six" "seven" "eight" "nine" "ten" "eleven" "twelve"
    "thirteen|T,3:t'i:n" "fourteen|f,o@t'i:n" "fifteen|f,Ift'i:n" "sixteen|s,Ikst'i:n" "seventeen|s,Ev@nt'i:n"
    "eighteen|,eIt'i:n" "nineteen|n,aInt'i:n" "twenty"
)
readonly ENGLISH_VOICE=${ENGLISH_VOICE:-en+Annie}
# An English voice is stretched (without changing its pitch) by at most this factor towards the length of the
# Arabic one; the rest is silence after it.
readonly ENGLISH_MAX_STRETCH=1.3
# The voice settings, chosen by measuring every number name (see tools/voices/README.md): the "Annie" variant has
# the widest, smoothest intonation of the free female variants (8 to 9 semitones over a word, where most have 4 to
# 6); pitch 80 puts its median near 260 Hz, the raised pitch of speech to a small child; 120 words a minute is
# unhurried and keeps the longest name ("ثمانية عشر") under 2 s.
readonly VOICE=${VOICE:-ar+Annie}
readonly VOICE_SPEED=${VOICE_SPEED:-120}  # words per minute (espeak-ng's default is 175)
readonly VOICE_PITCH=${VOICE_PITCH:-80}   # 0..99 (default 50)
# Loudness: each voice is brought to the RMS level of the answer cues (OK and Sound_no, about -16 dBFS), after a
# gentle compressor has evened out its syllables; its peak stays at or below VOICE_PEAK_DB all the same.
readonly VOICE_RMS_DB=-16
readonly VOICE_PEAK_DB=-1.5

make_voice() {
    local number=$1 source="" ext out
    tmp out
    for ext in wav flac ogg; do
        [[ -f "$voices_dir/_$number.$ext" ]] && { source="$voices_dir/_$number.$ext"; break; }
    done
    if [[ -z $source ]]; then
        local entry=${NUMBER_WORDS[$number]} spelling phonemes=""
        spelling=$(cut -d'|' -f2 <<<"$entry")
        [[ $entry == *"|"*"|"* ]] && phonemes=$(cut -d'|' -f3 <<<"$entry")
        [[ -n $phonemes ]] && spelling="[[$phonemes]]"
        source="$work/voice_$number.raw.wav"
        espeak-ng -v "$VOICE" -s "$VOICE_SPEED" -p "$VOICE_PITCH" -w "$source" -- "$spelling"
    fi
    level_voice "_$number" "$source"
}

# level_voice NAME SOURCE [LENGTH_SAMPLES]: the voice cut, evened out, faded and brought to the cues' loudness;
# with LENGTH_SAMPLES, stretched and padded to exactly that length.
level_voice() {
    local name=$1 source=$2 length=${3:-}
    # Resample, drop rumble, cut the leading and trailing silence (below -50 dB), and even out the syllables.
    local trimmed level
    tmp trimmed level
    "${SOX[@]}" "$source" "${FLOAT[@]}" "$trimmed" highpass 60 rate -v "$RATE" \
        silence 1 0.005 -50d reverse silence 1 0.005 -50d reverse \
        compand 0.005,0.15 6:-70,-70,-36,-24,-12,-10,0,-6 0 -90 0.005
    # Edge fades first (8 ms in, 25 ms out: no click at either end), then the level: to VOICE_RMS_DB, unless that
    # would lift the peak above VOICE_PEAK_DB.
    "${SOX[@]}" "$trimmed" "${FLOAT[@]}" "$level" highpass 25 fade h 0.008 -0 0.025
    # The gain is measured on the word alone: silence padded after it does not make it louder.
    local gain
    gain=$("${SOX[@]}" "$level" -n stats 2>&1 | awk -v rms="$VOICE_RMS_DB" -v peak="$VOICE_PEAK_DB" '
        /^RMS lev dB/ { r = $NF } /^Pk lev dB/ { p = $NF }
        END { g = rms - r; if (p + g > peak) g = peak - p; printf "%.3f", g }')
    if [[ -n $length ]]; then
        local have stretch fitted
        have=$(soxi -s "$level")
        tmp fitted
        stretch=$(awk -v want="$length" -v have="$have" -v most="$ENGLISH_MAX_STRETCH" \
            'BEGIN { f = want / have; if (f > most) f = most; if (f < 1) f = 1; printf "%.4f", f }')
        if [[ $stretch != 1.0000 ]]; then
            "${SOX[@]}" "$level" "${FLOAT[@]}" "$fitted" tempo -s "$(calc "1 / $stretch")"
        else
            cp "$level" "$fitted"
        fi
        # Longer than the Arabic voice: faster until it fits; then exactly the length, silence after the word.
        have=$(soxi -s "$fitted")
        if ((have > length)); then
            "${SOX[@]}" "$fitted" "${FLOAT[@]}" "$level" tempo -s "$(calc "$have / $length")" fade h 0.008 -0 0.025
        else
            cp "$fitted" "$level"
        fi
        "${SOX[@]}" "$level" "${FLOAT[@]}" "$fitted" pad 0 1 trim 0 "${length}s"
        cp "$fitted" "$level"
    fi
    finish "$name" "$level" 0 0 "$gain"
}

# The English name of NUMBER (a recording in VOICES_DIR/en/ if there is one), as long as its Arabic voice.
make_english_voice() {
    local number=$1 entry=${ENGLISH_WORDS[$1]} word phonemes="" source="" ext
    for ext in wav flac ogg; do
        [[ -f "$voices_dir/en/_$number.$ext" ]] && { source="$voices_dir/en/_$number.$ext"; break; }
    done
    if [[ -z $source ]]; then
        word=${entry%%|*}
        [[ $entry == *"|"* ]] && phonemes=${entry#*|}
        [[ -n $phonemes ]] && word="[[$phonemes]]"
        source="$work/voice_en_$number.raw.wav"
        espeak-ng -v "$ENGLISH_VOICE" -s "$VOICE_SPEED" -p "$VOICE_PITCH" -w "$source" -- "$word"
    fi
    level_voice "en/_$number" "$source" "$(soxi -s "$work/final__$number.wav")"
}

# --- manifest ----------------------------------------------------------------------------------

write_manifest() {
    local json="$assets_dir/sounds.json" i name dur sep
    {
        printf '{\n  "sounds": {\n'
        local top=() languages
        for name in "${NAMES[@]}"; do [[ $name == */* ]] || top+=("$name"); done
        for i in "${!top[@]}"; do
            name=${top[$i]}
            dur=$(soxi -D "$sounds_dir/$name.ogg")
            sep=","; ((i == ${#top[@]} - 1)) && sep=""
            languages=""
            [[ -f "$sounds_dir/en/$name.ogg" ]] && languages=", \"languages\": {\"en\": \"sounds/en/$name.ogg\"}"
            printf '    "%s": {"file": "sounds/%s.ogg", "duration": %.3f%s}%s\n' "$name" "$name" "$dur" "$languages" "$sep"
        done
        printf '  }\n}\n'
    } >"$json"
}

# --- main --------------------------------------------------------------------------------------

mkdir -p "$sounds_dir" "$sounds_dir/en"
rm -f "$sounds_dir"/*.ogg "$sounds_dir"/en/*.ogg

make_click
make_ok
make_no
make_jingles
make_piano
make_spear
make_pens
make_eraser
for number in $(seq 1 20); do make_voice "$number"; done
for number in $(seq 1 20); do make_english_voice "$number"; done
write_manifest

echo "make_sounds: wrote ${#NAMES[@]} sounds to $sounds_dir and $assets_dir/sounds.json"
