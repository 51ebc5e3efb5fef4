"""Generates the message catalogues assets/messages/ar.json and en.json: every text a person reads, by key, in
Arabic (right to left) and English. Content files name these keys (lib.Message) instead of holding the texts.
The shared texts are here; each activity declares its own (its menu caption among them) in its activity.py."""

import activities
from lib import *

# key: (Arabic, English). Simple words a small child hears at home; numbers in captions follow the style.
MESSAGES = {
    "title": ("عدّ النجوم", "starcount"),
    "closing.well_done": ("ممتاز!", "Well done!"),
    "mark.question": ("؟", "?"),
    "leave.question": ("هل نخرج؟", "Leave?"),
    "leave.yes": ("نعم", "Yes"),
    "leave.no": ("لا", "No"),
    "leave.grown_ups": ("للكبار: تطبيقات أخرى منّا", "For grown-ups: more apps from us"),
    "leave.all_apps": ("كل تطبيقاتنا", "All our apps"),
    "gate.title": ("للكبار", "For grown-ups"),
    # The gate's task: {1} .. {4} are number words below.
    "gate.task": ("المس الأرقام بالترتيب:\n{1}، ثم {2}، ثم {3}، ثم {4}", "Tap the digits in this order:\n{1}, then {2}, then {3}, then {4}"),
    "number.0": ("صفر", "zero"),
    "number.1": ("واحد", "one"),
    "number.2": ("اثنان", "two"),
    "number.3": ("ثلاثة", "three"),
    "number.4": ("أربعة", "four"),
    "number.5": ("خمسة", "five"),
    "number.6": ("ستة", "six"),
    "number.7": ("سبعة", "seven"),
    "number.8": ("ثمانية", "eight"),
    "number.9": ("تسعة", "nine"),
    "settings.title": ("إعدادات الكبار", "Settings for grown-ups"),
    "settings.effects": ("المؤثرات الصوتية", "Sound effects"),
    "settings.voices": ("نطق الأعداد", "Spoken numbers"),
    "settings.volume": ("مستوى الصوت", "Volume"),
    "settings.fullscreen": ("ملء الشاشة", "Full screen"),
    "settings.gate": ("قفل الكبار", "Grown-ups' lock"),
    "settings.language": ("اللغة", "Language"),
    "settings.language.numerals": ("كالأرقام", "As digits"),
    "settings.not_saved": ("تعذّر حفظ التغيير الأخير: ذاكرة المتصفح ممتلئة", "The last change could not be kept: the storage is full"),
    "settings.play_time": ("مدة اللعب", "Play time"),
    "settings.play_time.off": ("بلا حدّ", "No limit"),
    "settings.off": ("إيقاف", "Off"),
    "settings.on": ("تشغيل", "On"),
    "settings.calm": ("الوضع الهادئ", "Calm mode"),
    "settings.scan": ("التنقّل التلقائي", "Switch scan"),
    "settings.scan.1": ("١ ث", "1 s"),
    "settings.scan.2": ("٢ ث", "2 s"),
    "settings.scan.3": ("٣ ث", "3 s"),
    "rest.title": ("وقت الراحة", "Time for a rest"),
    # The progress page (behind the gate, from the settings). {1} and {2} are figures or items the app writes.
    "progress.title": ("سجلّ التقدّم", "Progress"),
    "progress.afresh": ("البدء من جديد", "Start afresh"),
    "progress.confirm": ("محو كل ما سُجّل على هذا الجهاز والبدء من جديد؟", "Forget everything recorded on this device and start afresh?"),
    "progress.forget": ("محو السجلّ", "Forget it all"),
    "progress.keep": ("إبقاء السجلّ", "Keep it"),
    "progress.numbers": ("الأعداد من ١ إلى ٢٠", "Numbers 1 to 20"),
    "progress.counted": ("عُدّ الدرس حتى نهايته", "Lesson counted to the end"),
    "progress.coloured": ("فُتحت صفحة التلوين", "Colouring page opened"),
    "progress.activity": ("النشاط", "Activity"),
    "progress.answered": ("الإجابات", "Answered"),
    "progress.most_tries": ("أكثر المحاولات", "Most tries"),
    "progress.first_try": ("صحيح من أول محاولة", "Right at the first try"),
    "progress.after_mistake": ("صحيح بعد خطأ", "Right after a mistake"),
    "progress.no_mistakes": ("لا أخطاء", "No mistakes"),
    "progress.activity.fixed_addition": ("الجمع", "Add"),
    "progress.activity.fixed_subtraction": ("الطرح", "Take away"),
    "progress.activity.random_addition": ("تحدّي الجمع", "Adding challenge"),
    "progress.activity.random_subtraction": ("تحدّي الطرح", "Take-away challenge"),
    "progress.activity.quiz": ("العدّ", "Count"),
    "progress.activity.rocket": ("الصاروخ", "Rocket"),
    "progress.tries": ("{1} (المحاولات: {2})", "{1}: {2} tries"),
    "progress.item.count": ("عدّ {1}", "counting {1}"),
    "progress.item.missing": ("العدد الناقص {1}", "missing {1}"),
    "progress.tapped_twice": ("صورة لُمست مرتين: {1}", "Tapped twice: {1}"),
    "progress.unfinished": ("عدّ لم يكتمل: {1}", "Count left unfinished: {1}"),
    "progress.days": ("أيام اللعب: {1}", "Days played: {1}"),
    "progress.minutes": ("دقائق اللعب: {1}", "Minutes played: {1}"),
}

CATALOGUES = (("ar", "rtl", 0), ("en", "ltr", 1))


def catalogue():
    """Every message: the shared ones and those of every activity; a key is declared once."""
    merged = dict(MESSAGES)
    for a in activities.all_activities():
        for key, texts in a.messages.items():
            if key in merged:
                raise activities.ContentError("%s declares the message %s, which exists already" % (a.name, key))
            if not (isinstance(texts, tuple) and len(texts) == len(CATALOGUES) and all(isinstance(t, str) and t for t in texts)):
                raise activities.ContentError("%s: the message %s needs its text in Arabic and in English: (\"...\", \"...\")" % (a.name, key))
            merged[key] = texts
    return merged


def main():
    merged = catalogue()
    for language, direction, column in CATALOGUES:
        write_json("messages/%s.json" % language, {
            "language": language, "direction": direction,
            "messages": {key: texts[column] for key, texts in sorted(merged.items())}})


if __name__ == "__main__":
    main()
