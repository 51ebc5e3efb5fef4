"""Generates the message catalogues assets/messages/ar.json and en.json: every text a person reads, by key, in
Arabic (right to left) and English. Content files name these keys (lib.Message) instead of holding the texts."""

from lib import *

# key: (Arabic, English). Simple words a small child hears at home; numbers in captions follow the style.
MESSAGES = {
    "title": ("عدّ النجوم", "starcount"),
    "menu.numbers": ("الأرقام", "Numbers"),
    "menu.write": ("اكتب", "Write"),
    "menu.count": ("عُدّ", "Count"),
    "menu.rocket": ("الصاروخ", "Rocket"),
    "menu.add": ("اجمع", "Add"),
    "menu.take_away": ("اطرح", "Take away"),
    "menu.surprise_add": ("مفاجأة الجمع", "Surprise\nadd"),
    "menu.surprise_take_away": ("مفاجأة الطرح", "Surprise\ntake away"),
    "closing.well_done": ("أحسنت!", "Well done!"),
    "mark.question": ("؟", "?"),
    "leave.question": ("هل تريد الخروج؟", "Leave?"),
    "leave.yes": ("نعم", "Yes"),
    "leave.no": ("لا", "No"),
    "leave.grown_ups": ("للكبار: تطبيقات أخرى منّا", "For grown-ups: more apps from us"),
    "leave.all_apps": ("كل تطبيقاتنا", "All our apps"),
    "gate.title": ("للكبار", "For grown-ups"),
    "gate.hold": ("اضغط على الزر الأزرق مطوّلًا ثلاث ثوانٍ", "Press and hold the blue button for three seconds"),
    "settings.title": ("إعدادات الكبار", "Settings for grown-ups"),
    "settings.effects": ("المؤثرات الصوتية", "Sound effects"),
    "settings.voices": ("أصوات الأرقام", "Number voices"),
    "settings.volume": ("مستوى الصوت", "Volume"),
    "settings.fullscreen": ("ملء الشاشة", "Full screen"),
    "settings.gate": ("اسأل الكبار أولًا", "Ask a grown-up first"),
    "settings.not_saved": ("تعذّر حفظ التغيير الأخير: ذاكرة المتصفح ممتلئة", "The last change could not be kept: the storage is full"),
}

CATALOGUES = (("ar", "rtl", 0), ("en", "ltr", 1))


def main():
    for language, direction, column in CATALOGUES:
        write_json("messages/%s.json" % language, {
            "language": language, "direction": direction,
            "messages": {key: texts[column] for key, texts in sorted(MESSAGES.items())}})


if __name__ == "__main__":
    main()
