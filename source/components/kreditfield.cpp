#include "kreditfield.h"

#include "krcamera.h"
#include "krdictionary.h"
#include "krerror.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

template <class Glyph>
KREditField<Glyph>::KREditField(const std::string& objectName, Camera& camera, const Traits& traits)
    : KRBoxComponent(objectName),
      glyphScale(traits.glyphScale),
      glyphIdCounter(traits.glyphIdStart),
      tickerSpeed(traits.tickerSpeed),
      traits_(traits)
{
    mcp.cameraMatrix = camera.getCameraMatrix();
    onChar += [this](KRMaterialObject*, KRCharEventArgs* args) {
        if (args != nullptr) {
            // A character beyond 16 bits shows the font's fallback.
            addChar(args->codePoint <= 0xFFFF ? static_cast<char16_t>(args->codePoint) : u'\uFFFD');
        }
    };
    onKeyDown += [this](KRMaterialObject* sender, KRKeyboardEventArgs* args) { keyDown(sender, args); };
}

template <class Glyph>
KREditField<Glyph>::~KREditField() = default;

// ---- Positions --------------------------------------------------------------

template <class Glyph>
void KREditField<Glyph>::requireTransform(const char* operation) const
{
    if (!bar) {
        throw KRFatalError("Error! Edit field \"" + name + "\": " + operation + " before setTransform");
    }
}

template <class Glyph>
void KREditField<Glyph>::placeCaret(bool atEnd)
{
    const float y = -height / 4.0f * fieldScale.y;
    const auto z = static_cast<float>(static_cast<double>(depth / 2.0f) + traits_.zGap);
    const float edge = width / 2.0f * fieldScale.x;
    textStart = atEnd ? glm::vec3(edge - textInset(), y, z) : glm::vec3(-edge + textInset(), y, z);
    barPosition = glm::vec3((atEnd ? edge : -edge) + barWidth, y, z);
}

template <class Glyph>
void KREditField<Glyph>::placeBar()
{
    textContainer->setTranslation(barPosition);
    textContainer->updateRelativeTransformation(*transform);
}

template <class Glyph>
void KREditField<Glyph>::setTransform(std::shared_ptr<KRTransform> t)
{
    KRMaterialObject::setTransform(t);
    textContainer = std::make_shared<KRTransform>(t);
    textContainer->setId(t->getId() + glyphIdCounter);
    ++glyphIdCounter;
    parentTransform = t;

    bar = makeGlyph(u'|');
    bar->setTransform(textContainer);
    barWidth = static_cast<float>(pixelAdvance(*bar)) * glyphScale;
    bar->shader = barProgram();
    bar->secondShader = barProgram();
    bar->addLight(light);
    bar->initBuffers();

    fieldScale = t->getScalingVector();
    placeCaret(false);

    textContainer->setScaling(glyphScale, glyphScale, glyphScale);
    textContainer->setTranslation(barPosition);
    textContainer->setDimension(glyphScale * fieldScale * barWidth);
    textContainer->updateRelativeTransformation(*t);
}

template <class Glyph>
void KREditField<Glyph>::setBarShader(KRShader* program)
{
    barShader = program;
}

template <class Glyph>
void KREditField<Glyph>::setTextShader(KRShader* program)
{
    textShader = program;
}

template <class Glyph>
void KREditField<Glyph>::setPickingTextShader(KRShader* program)
{
    pickingTextShader = program;
}

template <class Glyph>
void KREditField<Glyph>::moveBarToStartPosition()
{
    requireTransform("moveBarToStartPosition");
    fieldScale = transform->getScalingVector();
    placeCaret(false);
    placeBar();
}

template <class Glyph>
void KREditField<Glyph>::moveBarToEndPosition()
{
    requireTransform("moveBarToEndPosition");
    fieldScale = transform->getScalingVector();
    placeCaret(true);
    placeBar();
}

// ---- Layout -----------------------------------------------------------------

template <class Glyph>
float KREditField<Glyph>::advanceOf(const Glyph& glyph) const
{
    return static_cast<float>(pixelAdvance(glyph)) * traits_.advanceFactor * glyphScale;
}

template <class Glyph>
void KREditField<Glyph>::placeGlyph(Glyph& glyph, float x)
{
    glyph.layoutPosition.x = x;
    glyph.transform->setTranslation(glm::vec3(x, textStart.y, textStart.z));
    glyph.transform->updateRelativeTransformation(*transform);
}

template <class Glyph>
void KREditField<Glyph>::shiftAll(float dx)
{
    for (auto& [key, glyph] : glyphs) {
        placeGlyph(*glyph, glyph->layoutPosition.x + dx);
    }
}

template <class Glyph>
void KREditField<Glyph>::addChar(char16_t code)
{
    if (numericOnly && (code < u'0' || code > u'9')) {
        return;
    }
    requireTransform("addChar");

    auto t = std::make_shared<KRTransform>(parentTransform);
    t->setId(transform->getId() + glyphIdCounter);
    ++glyphIdCounter;
    std::shared_ptr<Glyph> glyph = makeGlyph(code);
    glyph->setTransform(t);
    if (traits_.glyphsInObjectTree) {
        objectTree->insert(transform, t);
    }
    t->setScaling(glyphScale, glyphScale, glyphScale);
    t->setTranslation(textStart);

    const float adv = advanceOf(*glyph);
    if (caretIndex < charCount) {
        // Inside the text: the characters after the caret make room.
        for (std::int32_t i = caretIndex + 1; i <= charCount; ++i) {
            Glyph& after = *glyphs.at(i);
            placeGlyph(after, after.layoutPosition.x + adv);
        }
        for (std::int32_t i = charCount; i > caretIndex; --i) {
            auto node = glyphs.extract(i);
            node.key() = i + 1;
            glyphs.insert(std::move(node));
        }
        ++caretIndex;
        ++charCount;
    } else {
        ++charCount;
        caretIndex = charCount;
    }

    glyphs[caretIndex] = glyph;
    glyph->layoutPosition.x = textStart.x;
    glyph->shader = textShader;
    glyph->secondShader = textShader;
    glyph->addLight(light);
    textWidth += adv;
    glyph->onMouseButtonPress += [this](KRMaterialObject* sender, KRMouseEventArgs* args) {
        handlerOnMouseButtonPress(sender, args);
    };
    glyph->initBuffers();
    t->setDimension(adv * glyphScale * fieldScale);
    t->updateRelativeTransformation(*transform);

    if (isTicker || (width - adv) / 2.0f * fieldScale.x > textStart.x) {
        textStart.x += adv;
        moveBar(textStart.x);
    } else {
        // Plain text at the right edge: the text shifts left, the caret stays.
        shiftAll(-adv);
    }
    transform->onChange(transform.get(), &changeArgs_);
}

template <class Glyph>
void KREditField<Glyph>::addBytes(const std::string& text)
{
    for (const char byte : text) {
        addChar(static_cast<char16_t>(static_cast<unsigned char>(byte)));
    }
}

template <class Glyph>
void KREditField<Glyph>::clear()
{
    glyphs.clear();
    // The selected glyphs were this field's: they are gone.
    selection.clear();
    tickerText.clear();
    textWidth = 0.0f;
    caretIndex = 0;
    charCount = 0;
    if (traits_.glyphsInObjectTree && transform) {
        objectTree->remove(transform);
        objectTree->insert(transform->getParent(), transform);
    }
}

// ---- Value operations -------------------------------------------------------

template <class Glyph>
std::int32_t KREditField<Glyph>::clamped(std::int64_t v) const
{
    if (min != max) {
        if (v > max) {
            v = max;
        }
        if (v < min) {
            v = min;
        }
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

template <class Glyph>
void KREditField<Glyph>::setValue(std::int32_t newValue)
{
    value = clamped(newValue);
    changeText(std::to_string(value));
}

template <class Glyph>
std::int32_t KREditField<Glyph>::getValue() const
{
    return value;
}

template <class Glyph>
void KREditField<Glyph>::changeText(const std::string& text)
{
    clear();
    if (traits_.changeTextFromStart) {
        moveBarToStartPosition();
    }
    addBytes(text);
    isTicker = false;
}

template <class Glyph>
void KREditField<Glyph>::setText(const std::string& text)
{
    clear();
    std::int32_t parsed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end) {
        throw KRFatalError("Error! Edit field \"" + name + "\" takes a whole number from -2147483648 to " +
                           "2147483647, not \"" + text + "\"");
    }
    value = parsed;
    addBytes(text);
    isTicker = false;
    textSet();
}

template <class Glyph>
void KREditField<Glyph>::setString(const std::string& text)
{
    clear();
    addBytes(text);
    isTicker = false;
}

template <class Glyph>
void KREditField<Glyph>::setEnum(const std::string& text, std::int32_t index)
{
    clear();
    value = index;
    addBytes(text);
    isTicker = false;
    textSet();
}

template <class Glyph>
void KREditField<Glyph>::stepEnum(int step)
{
    std::int32_t next = clamped(static_cast<std::int64_t>(value) + step);
    if (enumStrings.empty()) {
        // Nothing to show: the value steps, the text stays.
        value = next;
        return;
    }
    next = std::clamp<std::int32_t>(next, 0, static_cast<std::int32_t>(enumStrings.size()) - 1);
    value = next;
    changeText(enumStrings[static_cast<size_t>(value)]);
}

template <class Glyph>
void KREditField<Glyph>::nextEnum()
{
    stepEnum(1);
}

template <class Glyph>
void KREditField<Glyph>::prevEnum()
{
    stepEnum(-1);
}

// ---- Ticker -----------------------------------------------------------------

template <class Glyph>
void KREditField<Glyph>::setTicker(std::u16string_view text)
{
    // The text may be this field's own tickerText, which clear empties.
    std::u16string message(text);
    clear();
    moveBarToEndPosition();
    for (const char16_t unit : message) {
        addChar(unit);
    }
    tickerText = std::move(message);
    isTicker = true;
    textSet();
}

template <class Glyph>
void KREditField<Glyph>::setTicker(const KRDictionary* table, std::int32_t newLanguage, std::int32_t id)
{
    dictionary = table;
    language = newLanguage;
    textId = id;
    if (dictionary != nullptr) {
        setTicker(dictionary->text(language, textId));
    }
}

template <class Glyph>
void KREditField<Glyph>::setTicker(std::int32_t id)
{
    textId = id;
    if (dictionary != nullptr) {
        setTicker(dictionary->text(language, textId));
    }
}

template <class Glyph>
void KREditField<Glyph>::updateText(std::int32_t newLanguage)
{
    language = newLanguage;
    if (dictionary != nullptr) {
        setTicker(dictionary->text(language, textId));
    }
}

template <class Glyph>
void KREditField<Glyph>::tickerStep(Glyph& glyph)
{
    if (isTicker) {
        glyph.transform->setRelativeTranslation(-tickerSpeed, 0.0f, 0.0f);
    }
}

template <class Glyph>
void KREditField<Glyph>::wrapTicker()
{
    wrapped = false;
    if (!isTicker || glyphs.empty()) {
        return;
    }
    const Glyph& last = *glyphs.rbegin()->second;
    if (last.transform->getTranslationVector().x < -width / 2.0f * fieldScale.x) {
        wrapped = true;
        for (auto& [key, glyph] : glyphs) {
            glyph->transform->setRelativeTranslation(width + textWidth, 0.0f, 0.0f);
        }
    }
}

template <class Glyph>
void KREditField<Glyph>::blinkBar(const Camera& camera)
{
    if (camera.time - lastBlinkTime >= 1.0) {
        if (barLit) {
            barColor = glm::vec4(0.1f, 0.1f, 0.1f, 1.0f);
            barLit = false;
        } else {
            barColor = glm::vec4(0.9f, 0.9f, 0.9f, 1.0f);
            barLit = true;
        }
        lastBlinkTime = camera.time;
    }
}

template <class Glyph>
void KREditField<Glyph>::drawClippingBox(Camera& camera)
{
    prepareBoxUniforms(camera);
    krMarkStencil();
    drawFrame();
    glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilMask(0xFF);
}

// ---- Typing -----------------------------------------------------------------

template <class Glyph>
void KREditField<Glyph>::keyDown(KRMaterialObject*, KRKeyboardEventArgs* args)
{
    if (args == nullptr) {
        return;
    }
    switch (args->key) {
    case keyEnter:
        enter();
        break;
    case keyBackspace:
        backspace();
        break;
    case keyDelete:
        deleteForward();
        break;
    case keyRight:
        if (caretIndex < charCount) {
            textStart.x += advanceOf(*glyphs.at(caretIndex + 1));
            ++caretIndex;
            moveBar(textStart.x);
        }
        break;
    case keyLeft:
        if (caretIndex > 0) {
            textStart.x -= advanceOf(*glyphs.at(caretIndex));
            --caretIndex;
            moveBar(textStart.x);
        }
        break;
    default:
        break;
    }
}

template <class Glyph>
void KREditField<Glyph>::enter()
{
    std::string text;
    for (const auto& [key, glyph] : glyphs) {
        text += glyph->name;
    }
    std::int32_t parsed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error == std::errc::result_out_of_range) {
        parsed = max;
    } else if (error != std::errc() || stop != end) {
        parsed = min;
    }
    setValue(parsed);
    raiseEnter();
}

template <class Glyph>
void KREditField<Glyph>::removeGlyph(std::int32_t key)
{
    const auto found = glyphs.find(key);
    if (found == glyphs.end()) {
        return;
    }
    KRMaterialObject* gone = found->second.get();
    std::erase(selection, gone);
    if (traits_.glyphsInObjectTree) {
        objectTree->remove(found->second->transform);
    }
    glyphs.erase(found);
    for (std::int32_t i = key + 1; i <= charCount; ++i) {
        auto node = glyphs.extract(i);
        if (!node.empty()) {
            node.key() = i - 1;
            glyphs.insert(std::move(node));
        }
    }
}

template <class Glyph>
void KREditField<Glyph>::backspace()
{
    if (charCount <= 0 || caretIndex <= 0) {
        return;
    }
    const float adv = advanceOf(*glyphs.at(caretIndex));
    for (std::int32_t i = caretIndex + 1; i <= charCount; ++i) {
        Glyph& after = *glyphs.at(i);
        placeGlyph(after, after.layoutPosition.x - adv);
    }
    removeGlyph(caretIndex);
    --caretIndex;
    --charCount;
    const bool scrolled = !glyphs.empty() && glyphs.begin()->second->layoutPosition.x < -width / 2.0f * fieldScale.x;
    if (scrolled) {
        shiftAll(adv);
    } else {
        textStart.x -= adv;
        moveBar(textStart.x);
    }
}

template <class Glyph>
void KREditField<Glyph>::deleteForward()
{
    if (charCount <= 0 || caretIndex >= charCount) {
        return;
    }
    const float adv = advanceOf(*glyphs.at(caretIndex + 1));
    for (std::int32_t i = caretIndex + 2; i <= charCount; ++i) {
        Glyph& after = *glyphs.at(i);
        placeGlyph(after, after.layoutPosition.x - adv);
    }
    removeGlyph(caretIndex + 1);
    --charCount;
    if (!glyphs.empty() && glyphs.begin()->second->layoutPosition.x < -width) {
        shiftAll(adv);
        textStart.x += adv;
    }
    moveBar(textStart.x);
}

template <class Glyph>
void KREditField<Glyph>::handlerOnMouseButtonPress(KRMaterialObject* sender, KRMouseEventArgs* args)
{
    if (sender == nullptr) {
        return;
    }
    sender->selected = true;
    if (args != nullptr && args->mods == 1) {
        selection.push_back(sender);
    } else {
        selection.assign(1, sender);
    }
}

template class KREditField<KRCharacter2D>;
template class KREditField<KRCharacter3D>;
