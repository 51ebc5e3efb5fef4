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
