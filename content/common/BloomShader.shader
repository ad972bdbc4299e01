// The passes of BloomBhv, which picks them by number.
// The blur's step, as a share of the image's width.
@float _Size 0
// How softly light sets in around the threshold.
@float _LightQ 0.02
@float _LightThreshold 0.8
@color _BloomColor 1 1 1 1
@color _ShadowColor 0 0 0 1
@texture _BloomH
@texture _BloomV
@texture _BloomVH
@blend Opaque
@depth Off
@fragment
vec4 Blur(vec2 stride) {
    vec4 sum = texture(_MainTex, vUv) * 0.4026;
    sum += (texture(_MainTex, vUv + stride) + texture(_MainTex, vUv - stride)) * 0.2442;
    sum += (texture(_MainTex, vUv + 2.0 * stride) + texture(_MainTex, vUv - 2.0 * stride)) * 0.0545;
    return sum;
}

// Screens the light over the image, so that bright parts keep their detail.
vec4 Lighten(vec4 light) {
    vec4 image = texture(_MainTex, vUv);
    return image + vec4(light.rgb, max(light.r, max(light.g, light.b))) * (1.0 - image);
}

// 0: the bright parts.
@pass
@fragment
vec4 Shade() {
    vec4 image = texture(_MainTex, vUv);
    float brightness = dot(image.rgb, vec3(0.299, 0.587, 0.114));
    float soft = max(_LightQ, 0.001);
    float share = smoothstep(_LightThreshold - soft, _LightThreshold + soft, brightness);
    return image * Premultiply(_BloomColor) * share;
}

// 1 and 2: the blur across and up.
@pass
@fragment
vec4 Shade() { return Blur(vec2(_Size, 0.0)); }

@pass
@fragment
vec4 Shade() { return Blur(vec2(0.0, _Size * _TargetSize.x / _TargetSize.y)); }

// 3: the star.
@pass
@fragment
vec4 Shade() { return Lighten(min(texture(_BloomH, vUv) + texture(_BloomV, vUv), 1.0)); }

// 4: the glow.
@pass
@fragment
vec4 Shade() { return Lighten(texture(_BloomVH, vUv)); }

// 5: not used.
@pass
@fragment
vec4 Shade() { return texture(_MainTex, vUv); }

// 6: the image over its shadow.
@pass
@fragment
vec4 Shade() {
    vec4 image = texture(_MainTex, vUv);
    return image + Premultiply(_ShadowColor) * texture(_BloomVH, vUv).a * (1.0 - image.a);
}
